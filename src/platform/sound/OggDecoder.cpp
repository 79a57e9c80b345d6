/*
 * Decodes Ogg Vorbis held in memory into the sound device's sample format. Three callbacks let
 * vorbisfile read the bytes as if they were a file; each decoded piece of 16-bit samples then goes
 * through an SDL audio stream, which changes rate, channel count and sample type, and is appended
 * to the caller's buffer. The reader is pulled until it returns false, and only then does its
 * error text tell a normal end from a failure. The whole-file function drives the reader this way
 * and either keeps the samples or just counts their bytes.
 */
#include "platform/sound/OggDecoder.hpp"

#include "platform/sound/SoundDevice.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// A view of the caller's bytes with a read position, which stays between 0 and the size, the size
// included.
struct MemoryFile {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
};

// Works like fread: near the end it copies what is left, and at the end it returns 0. The
// subtraction cannot wrap because the position never passes the size.
std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t taken = std::min(wanted, file.bytes.size() - file.at);
    std::memcpy(into, file.bytes.data() + file.at, taken);
    file.at += taken;
    return size == 0 ? 0 : taken / size;
}

// Refuses a target outside the data and leaves the position as it was; the very end is allowed,
// since vorbisfile seeks there to learn the length.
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
    // A copy would free the same SDL stream twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool put(const char* pcm, long bytes, std::vector<std::uint8_t>& out) {
        return stream_ != nullptr && SDL_AudioStreamPut(stream_, pcm, static_cast<int>(bytes)) == 0 && drain(out);
    }
    // Flushing makes SDL hand out the samples its resampler was still holding back for want of
    // later input. Without it the end of the sound would be lost.
    bool finish(std::vector<std::uint8_t>& out) {
        return stream_ != nullptr && SDL_AudioStreamFlush(stream_) == 0 && drain(out);
    }

private:
    // Grows `out` by what SDL says is ready, then cuts it to what was really delivered, so a
    // failed read leaves no filler behind. Nothing ready is no failure: the resampler may need
    // more input first.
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

// Vorbisfile keeps a pointer to `file` from the opening on, so the state must stay at one address.
// It lives on the heap and cannot be copied; the reader hands around only the pointer to it.
struct OggVorbisReader::State {
    MemoryFile file;
    OggVorbis_File vorbis{};
    const SoundDevice& device;
    std::unique_ptr<Converter> converter;
    int channels = 0;
    long rate = 0;
    bool opened = false;
    char buffer[4096];

    State(std::span<const unsigned char> bytes, const SoundDevice& output) : file{bytes}, device(output) {}
    ~State() {
        if (opened) ov_clear(&vorbis);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

bool isOgg(std::span<const unsigned char> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::unique_ptr<OggVorbisReader> OggVorbisReader::open(std::span<const unsigned char> bytes,
                                                       const SoundDevice& device) {
    auto state = std::make_unique<State>(bytes, device);
    // The close callback is null because the bytes belong to the caller.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    // A failed open releases what it took by itself.
    state->opened = ov_open_callbacks(&state->file, &state->vorbis, nullptr, 0, callbacks) == 0;
    if (!state->opened) return nullptr;
    return std::unique_ptr<OggVorbisReader>(new OggVorbisReader(std::move(state)));
}

OggVorbisReader::OggVorbisReader(std::unique_ptr<State> state) : state_(std::move(state)) {
    // The length is scaled to the device's rate: 44100 frames at 22050 Hz become 88200 at 44100
    // Hz, or 705600 bytes at 8 bytes a frame. When the length or the rate is unknown, the expected
    // size stays 0.
    const ogg_int64_t frames = ov_pcm_total(&state_->vorbis, -1);
    const vorbis_info* info = ov_info(&state_->vorbis, -1);
    if (frames > 0 && info != nullptr && info->rate > 0)
        expectedBytes_ = std::int64_t(double(frames) * state_->device.sampleRate() / double(info->rate)) *
                         state_->device.bytesPerFrame();
}

OggVorbisReader::~OggVorbisReader() = default;

// Stops further reading and always returns false, so callers can return its result directly. An
// empty reason is replaced, because an empty `error_` means that nothing failed.
bool OggVorbisReader::fail(std::string why) {
    ended_ = true;
    error_ = why.empty() ? "cannot convert its samples" : std::move(why);
    return false;
}

bool OggVorbisReader::readInto(std::vector<std::uint8_t>& out) {
    State& s = *state_;
    while (!ended_) {
        int section = 0;
        // Asks for signed 16-bit samples in the machine's own byte order, the format the
        // converter's AUDIO_S16SYS input expects.
        const long got = ov_read(&s.vorbis, s.buffer, sizeof s.buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the data, skipped as the mixer skips it
        if (got < 0) return fail("corrupt Ogg Vorbis data");
        if (got == 0) {
            // Set before the flush, so that a later call returns false at once and does not flush
            // again.
            ended_ = true;
            if (s.converter && !s.converter->finish(out)) return fail(SDL_GetError());
            return false;
        }
        const vorbis_info* info = ov_info(&s.vorbis, section);
        // Also true for the first piece, which creates the converter.
        if (!s.converter || info->channels != s.channels || info->rate != s.rate) {
            // A chained stream of another format: what came before is converted on its own.
            if (s.converter && !s.converter->finish(out)) return fail(SDL_GetError());
            s.channels = info->channels;
            s.rate = info->rate;
            s.converter = std::make_unique<Converter>(s.channels, s.rate, s.device);
        }
        if (!s.converter->put(s.buffer, got, out)) return fail(SDL_GetError());
        return true;
    }
    return false;
}

std::optional<DecodedSamples> decodeOggVorbis(std::span<const unsigned char> bytes, const SoundDevice& device,
                                              std::int64_t streamFromBytes) {
    auto reader = OggVorbisReader::open(bytes, device);
    if (!reader) return std::nullopt;
    DecodedSamples decoded;
    // An unknown length counts as 0 here, so with a positive threshold such a file is decoded into
    // memory.
    if (reader->expectedBytes() >= streamFromBytes) {
        // Decoded to the end all the same, a piece at a time: the length is exact, and a corrupt
        // file fails here as it would have, not later while it plays.
        std::vector<std::uint8_t> piece;
        // The piece is counted even when the call returns false, as the last call may still append
        // the flushed samples.
        bool more = true;
        while (more) {
            piece.clear();
            more = reader->readInto(piece);
            decoded.streamedBytes += static_cast<std::int64_t>(piece.size());
        }
    } else {
        decoded.samples.reserve(static_cast<std::size_t>(reader->expectedBytes()));
        while (reader->readInto(decoded.samples)) {
        }
    }
    // A failure drops the samples decoded before it; the caller gets the whole recording or only
    // the reason.
    if (!reader->error().empty()) return DecodedSamples{{}, reader->error()};
    return decoded;
}

}  // namespace platform
