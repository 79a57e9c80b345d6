#include "pindra/audio/internal/PlayableSource.hpp"

#include "pindra/audio/internal/MixerMembership.hpp"
#include "pindra/async/Future.hpp"
#include "pindra/concurrency/GreenThread.hpp"
#include "platform/core/Timer.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundDecodeJob.hpp"

#include <memory>

namespace pindra::internal {

namespace {
// The menu music (668 KB of Ogg Vorbis) decodes in 0.1 to 0.3 s on a busy desktop and is given
// 0.69 s: the boot's splash lasts far longer.
constexpr double DECODE_ALLOWANCE_BASE_MS = 20;
constexpr double COMPRESSED_BYTES_PER_MS = 1000;
}  // namespace

AudioSource decodedOnce(const std::string& sourceId, const AudioSource& source) {
    const auto* bytes = std::get_if<SoundBytes>(&source);
    if (bytes == nullptr) return source;
    return *bytes ? platform::Sound::decode((*bytes)->bytes(), sourceId) : std::shared_ptr<platform::Sound>();
}

double decodeAllowanceMs(std::size_t compressedBytes) {
    return DECODE_ALLOWANCE_BASE_MS + double(compressedBytes) / COMPRESSED_BYTES_PER_MS;
}

void whenPlayable(const std::string& sourceId, const AudioSource& fetched,
                  std::function<void(const AudioSource&)> ready) {
    const auto* bytes = std::get_if<SoundBytes>(&fetched);
    if (onAndroid() || bytes == nullptr || !*bytes) {
        ready(fetched);
        return;
    }
    if (!platform::Sound::decodesUnlocked((*bytes)->bytes())) {
        // Short effects: each decoded on this thread in a task of its own, so that the frame's
        // budget for tasks spreads a bundle's decodes over frames.
        audioThread().schedule([sourceId, fetched, ready = std::move(ready)] { ready(decodedOnce(sourceId, fetched)); });
        return;
    }
    auto job = std::make_shared<platform::SoundDecodeJob>(*bytes, sourceId);
    // Handed over where a next-frame completion runs, as every other loaded asset is.
    platform::setTimeout(decodeAllowanceMs((*bytes)->size()), [job, ready = std::move(ready)] {
        pindra::Future::nextFrame()->then(std::function<void()>([job, ready] { ready(AudioSource(job->take())); }));
    });
}

}  // namespace pindra::internal
