#include "platform/sound/OggDecoder.hpp"

#include "platform/sound/SoundDevice.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct MemoryFile {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t taken = std::min(wanted, file.bytes.size() - file.at);
    std::memcpy(into, file.bytes.data() + file.at, taken);
    file.at += taken;
    return size == 0 ? 0 : taken / size;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file.at) : size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    file.at = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

// Converts 16-bit samples of one format to the device's as they come, appending them to `out`.
class Converter {
public:
    Converter(int channels, long rate, const SoundDevice& device)
        : stream_(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate), AUDIO_F32SYS,
                                     static_cast<Uint8>(device.outputChannels()), device.sampleRate())) {}
    ~Converter() {
        if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool put(const char* pcm, long bytes, std::vector<std::uint8_t>& out) {
        return stream_ != nullptr && SDL_AudioStreamPut(stream_, pcm, static_cast<int>(bytes)) == 0 && drain(out);
    }
    bool finish(std::vector<std::uint8_t>& out) {
        return stream_ != nullptr && SDL_AudioStreamFlush(stream_) == 0 && drain(out);
    }

private:
    bool drain(std::vector<std::uint8_t>& out) {
        const int available = SDL_AudioStreamAvailable(stream_);
        if (available <= 0) return true;
        const std::size_t first = out.size();
        out.resize(first + static_cast<std::size_t>(available));
        const int got = SDL_AudioStreamGet(stream_, out.data() + first, available);
        out.resize(first + static_cast<std::size_t>(std::max(0, got)));
        return got >= 0;
    }

    SDL_AudioStream* stream_;
};

}  // namespace

bool isOgg(std::span<const unsigned char> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<DecodedSamples> decodeOggVorbis(std::span<const unsigned char> bytes, const SoundDevice& device) {
    MemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return std::nullopt;
    DecodedSamples decoded;
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    if (frames > 0) decoded.samples.reserve(static_cast<std::size_t>(frames) * std::size_t(device.bytesPerFrame()));
    std::unique_ptr<Converter> converter;
    int channels = 0;
    long rate = 0;
    char buffer[4096];
    bool ok = true;
    while (ok) {
        int section = 0;
        const long got = ov_read(&vorbis, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the data, skipped as the mixer skips it
        if (got < 0) {
            decoded.error = "corrupt Ogg Vorbis data";
            break;
        }
        if (got == 0) break;
        const vorbis_info* info = ov_info(&vorbis, section);
        if (!converter || info->channels != channels || info->rate != rate) {
            // A chained stream of another format: what came before is converted on its own.
            ok = !converter || converter->finish(decoded.samples);
            channels = info->channels;
            rate = info->rate;
            converter = std::make_unique<Converter>(channels, rate, device);
        }
        ok = ok && converter->put(buffer, got, decoded.samples);
    }
    if (ok && converter) ok = converter->finish(decoded.samples);
    if (!ok && decoded.error.empty()) decoded.error = SDL_GetError();
    ov_clear(&vorbis);
    if (!decoded.error.empty()) decoded.samples.clear();
    return decoded;
}

}  // namespace platform
