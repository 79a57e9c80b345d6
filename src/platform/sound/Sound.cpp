/*
 * Turns encoded or raw bytes into sounds that SDL_mixer can play. Decoding gives samples, an
 * error, or, for a long Ogg Vorbis file, just a byte count with the file kept; a sound is then
 * built from that result in one of three forms. Samples that pack exactly are held packed, others
 * are held as floats, and a long file is decoded again as it plays. In the packed and streamed
 * forms the mixer's chunk is only silence of the right length, and a voice must be attached to the
 * channel before each play to write the real samples over it.
 */
#include "platform/sound/Sound.hpp"

#include "platform/core/Log.hpp"
#include "platform/sound/Mp3Gapless.hpp"
#include "platform/sound/OggDecoder.hpp"
#include "platform/sound/PackedSamples.hpp"
#include "platform/sound/PackedVoice.hpp"
#include "platform/sound/SilentPages.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "platform/sound/StreamedVoice.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

namespace platform {

namespace {

std::atomic<std::uint64_t> decodes{0};
// The mixer's decoders are not safe on two threads at once: two MP3s decoded together may come
// out as an unrecognised format.
std::mutex mixerDecodes;

// Copies the chunk's samples, leaving out what the MP3 encoder added around the recording.
std::vector<std::uint8_t> recordedSamples(const Mix_Chunk& chunk, std::span<const unsigned char> file,
                                          const SoundDevice& device) {
    const auto frameBytes = static_cast<std::int64_t>(device.bytesPerFrame());
    const std::int64_t frames = chunk.alen / frameBytes;
    SampleRange range{0, frames};
    // Without a readable encoder tag, as in a WAV file, the whole chunk is kept.
    if (auto info = readMp3EncoderInfo(file)) range = recordedRange(*info, frames, device.sampleRate());
    const std::uint8_t* first = chunk.abuf + range.first * frameBytes;
    return {first, first + range.count * frameBytes};
}

// Why bytes cannot be decoded before a decoder sees them; empty when they may be.
std::string refusal(std::span<const unsigned char> bytes, const SoundDevice& device) {
    if (!device.isOpen()) return "no sound device";
    if (bytes.empty()) return "no data";
    // SDL takes the size of a memory source as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return "too large";
    return {};
}

}  // namespace

// What a voice writes over the silence a channel plays: a streamed sound's file, or a held sound's
// packed samples.
struct Sound::Voiced {
    SoundFilePtr file;
    std::shared_ptr<const PackedSamples> packed;
    SilentPages silence;
};

Sound::Sound(Token, std::vector<std::uint8_t> samples, std::unique_ptr<Voiced> voiced, Mix_Chunk* chunk)
    : samples_(std::move(samples)), voiced_(std::move(voiced)), chunk_(chunk) {
    // The chunk is as long as the sound in every form, be it samples or silence, so its length
    // gives the frame count. The pointer must not be null; the functions that build a sound check
    // it first.
    const int frameBytes = SoundDevice::instance().bytesPerFrame();
    frames_ = frameBytes > 0 ? static_cast<std::int64_t>(chunk_->alen) / frameBytes : 0;
}

Sound::~Sound() {
    // Halts every channel still playing it, which ends their voices, before the samples go.
    Mix_FreeChunk(chunk_);
}

bool Sound::streamed() const { return voiced_ && voiced_->file; }

bool Sound::packed() const { return voiced_ && voiced_->packed; }

// A packed sound is expanded on each call. A streamed one gives an empty vector, since it holds no
// samples.
std::vector<std::uint8_t> Sound::samples() const { return packed() ? voiced_->packed->floats() : samples_; }

bool Sound::prepareChannel(int channel) const {
    // A sound held as floats needs no voice: its chunk already points at the real samples.
    if (!voiced_) return true;
    return voiced_->file ? StreamedVoice::attach(channel, voiced_->file, chunk_->alen)
                         : PackedVoice::attach(channel, voiced_->packed);
}

std::shared_ptr<Sound> Sound::fromSamples(std::vector<std::uint8_t> samples, const std::string& name) {
    if (samples.empty()) {
        logError("Cannot decode sound \"" + name + "\": it holds no samples");
        return nullptr;
    }
    // The silence matches the float size, not the packed size, because the mixer plays the chunk
    // in the device's float format. The float samples are dropped on return.
    if (auto packed = PackedSamples::pack(samples, SoundDevice::instance().outputChannels())) {
        auto held = std::make_shared<const PackedSamples>(std::move(*packed));
        std::unique_ptr<Voiced> voiced(new Voiced{nullptr, std::move(held), SilentPages(samples.size())});
        return voicedFrom(std::move(voiced), name);
    }
    // The chunk borrows this buffer and does not copy it. Moving the vector into the sound below
    // keeps the buffer's address, so the chunk stays valid.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    if (chunk == nullptr) {
        logError("Cannot decode sound \"" + name + "\": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<Sound>(Token{}, std::move(samples), nullptr, chunk);
}

std::shared_ptr<Sound> Sound::streamedFrom(SoundFilePtr file, std::int64_t bytes, const std::string& name) {
    // A chunk's length is a 32-bit unsigned number, so a longer play cannot be described to the
    // mixer.
    if (bytes <= 0 || bytes > std::numeric_limits<Uint32>::max()) {
        logError("Cannot decode sound \"" + name + "\": " + (bytes <= 0 ? "it holds no samples" : "too long"));
        return nullptr;
    }
    std::unique_ptr<Voiced> voiced(new Voiced{std::move(file), nullptr, SilentPages(static_cast<std::size_t>(bytes))});
    return voicedFrom(std::move(voiced), name);
}

std::shared_ptr<Sound> Sound::voicedFrom(std::unique_ptr<Voiced> voiced, const std::string& name) {
    if (voiced->silence.data() == nullptr) {
        logError("Cannot decode sound \"" + name + "\": no address space for its play");
        return nullptr;
    }
    // The chunk borrows the silent pages. Moving the owning pointer afterwards does not move them.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(voiced->silence.data(), static_cast<Uint32>(voiced->silence.size()));
    if (chunk == nullptr) {
        logError("Cannot decode sound \"" + name + "\": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<Sound>(Token{}, std::vector<std::uint8_t>{}, std::move(voiced), chunk);
}

std::shared_ptr<Sound> Sound::decode(std::span<const unsigned char> bytes, const std::string& name) {
    SoundDevice::instance();
    return fromDecoded(decodeSamples(bytes), name);
}

bool Sound::decodesUnlocked(std::span<const unsigned char> bytes) { return isOgg(bytes); }

DecodedSamples Sound::decodeForPlaying(SoundFilePtr file) {
    if (!file) return {{}, "no data"};
    DecodedSamples decoded = decodeSamples(file->bytes(), STREAMED_FROM_BYTES);
    // Taken over only after decoding, which reads the bytes the file owns. A file decoded into
    // memory is not kept.
    if (decoded.streamedBytes > 0) decoded.streamedFile = std::move(file);
    return decoded;
}

DecodedSamples Sound::decodeSamples(std::span<const unsigned char> bytes) {
    // With the highest possible threshold the samples are decoded in full and not just measured.
    return decodeSamples(bytes, std::numeric_limits<std::int64_t>::max());
}

DecodedSamples Sound::decodeSamples(std::span<const unsigned char> bytes, std::int64_t streamFromBytes) {
    const SoundDevice& device = SoundDevice::instance();
    if (std::string why = refusal(bytes, device); !why.empty()) return {{}, std::move(why)};
    // Counted once for each input that passes the checks, whether or not decoding then succeeds.
    decodes.fetch_add(1, std::memory_order_relaxed);
    // An Ogg stream of another codec gives no result here and goes on to the mixer. A corrupt
    // Vorbis stream does give one, with its error, and stops here.
    if (isOgg(bytes))
        if (auto vorbis = decodeOggVorbis(bytes, device, streamFromBytes)) return std::move(*vorbis);
    // Taken only now, so Ogg Vorbis files decode side by side while the mixer's formats wait for
    // each other.
    const std::lock_guard oneAtATime(mixerDecodes);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: the mixer leaves the source open on some of its failure paths.
    Mix_Chunk* decoded = source != nullptr ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    // The error text is the calling thread's own.
    if (decoded == nullptr) return {{}, Mix_GetError()};
    // Copied out before the chunk, which owns the decoded buffer, is freed.
    std::vector<std::uint8_t> samples = recordedSamples(*decoded, bytes, device);
    Mix_FreeChunk(decoded);
    return {std::move(samples), {}};
}

std::shared_ptr<Sound> Sound::fromDecoded(DecodedSamples decoded, const std::string& name) {
    if (!decoded.error.empty()) {
        logError("Cannot decode sound \"" + name + "\": " + decoded.error);
        return nullptr;
    }
    // The kept file marks a recording that was only measured, whose `samples` are empty, so this
    // is tested before the samples are used.
    if (decoded.streamedFile) return streamedFrom(std::move(decoded.streamedFile), decoded.streamedBytes, name);
    return fromSamples(std::move(decoded.samples), name);
}

std::uint64_t Sound::decodeCount() { return decodes.load(std::memory_order_relaxed); }

// Resamples by linear interpolation, so pitch changes along with speed. At rate 2, 1000 frames
// become 500 and output frame 3 reads input frame 6; at rate 1.5, output frame 1 reads position
// 1.5, the mean of frames 1 and 2.
std::shared_ptr<Sound> Sound::withRate(double rate) const {
    // Written as a negation so that NaN is refused too.
    if (!(rate > 0)) return nullptr;
    const SoundDevice& device = SoundDevice::instance();
    // A streamed sound is decoded whole for it: the faster sound is held.
    std::optional<DecodedSamples> whole;
    if (streamed()) {
        // Calling the decoder without a threshold makes it return all samples, however long the
        // file is.
        whole = decodeOggVorbis(voiced_->file->bytes(), device);
        if (!whole || !whole->error.empty()) return nullptr;
    }
    // Float samples are read where they are held; decoded or packed ones are made for the purpose.
    std::vector<std::uint8_t> made;
    if (whole) made = std::move(whole->samples);
    if (packed()) made = voiced_->packed->floats();
    const std::vector<std::uint8_t>& samples = whole || packed() ? made : samples_;
    const auto channels = static_cast<std::int64_t>(device.outputChannels());
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / device.bytesPerFrame();
    if (frames == 0) return nullptr;
    // At least one frame comes out, even at a rate higher than the frame count.
    const auto outFrames = std::max<std::int64_t>(1, std::llround(double(frames) / rate));
    std::vector<float> in(samples.size() / sizeof(float));
    std::memcpy(in.data(), samples.data(), in.size() * sizeof(float));
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
    for (std::int64_t f = 0; f < outFrames; ++f) {
        // Slowing down can point past the end: 3 frames at rate 0.5 give 6, and the last would
        // read position 2.5. It is held at frame 2, and `right` is limited the same way.
        const double at = std::min(double(f) * rate, double(frames - 1));
        const auto left = static_cast<std::int64_t>(at);
        const std::int64_t right = std::min(left + 1, frames - 1);
        const double t = at - double(left);
        for (std::int64_t c = 0; c < channels; ++c) {
            const double a = in[left * channels + c], b = in[right * channels + c];
            out[f * channels + c] = static_cast<float>(a + (b - a) * t);
        }
    }
    std::vector<std::uint8_t> bytes(out.size() * sizeof(float));
    std::memcpy(bytes.data(), out.data(), bytes.size());
    return fromSamples(std::move(bytes), "rate " + std::to_string(rate));
}

// 24000 frames at 48000 Hz last 500 ms. A rate of 0 gives 0 rather than a division by zero.
double Sound::lengthMs() const {
    const int rate = SoundDevice::instance().sampleRate();
    return rate > 0 ? double(frameCount()) * 1000.0 / rate : 0.0;
}

}  // namespace platform
