#include "platform/sound/SoundDecodeJob.hpp"

#include "platform/sound/SoundDevice.hpp"

#include <SDL.h>

namespace platform {

SoundDecodeJob::SoundDecodeJob(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string name)
    : name_(std::move(name)), work_{std::move(bytes), {}} {
    SoundDevice::instance();
    // SDL picks its sample converters on first use, unguarded: picked here, on the thread that
    // plays, they are never picked by two threads at once (one of which may see none yet).
    SDL_AudioCVT warmUp;
    SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 48000);
    thread_ = SDL_CreateThread(run, "sound decode", &work_);
    // No thread to be had: decoded here, late but not lost.
    if (thread_ == nullptr) run(&work_);
}

SoundDecodeJob::~SoundDecodeJob() { finish(); }

int SoundDecodeJob::run(void* work) {
    auto& job = *static_cast<Work*>(work);
    job.decoded = job.bytes ? Sound::decodeSamples(*job.bytes) : DecodedSamples{{}, "no data"};
    job.bytes.reset();
    return 0;
}

void SoundDecodeJob::finish() {
    if (thread_ == nullptr) return;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

std::shared_ptr<Sound> SoundDecodeJob::take() {
    if (taken_) return nullptr;
    taken_ = true;
    finish();
    return Sound::fromDecoded(std::move(work_.decoded), name_);
}

}  // namespace platform
