#include "platform/sound/SoundDecodeJob.hpp"

#include "platform/sound/SoundDevice.hpp"

#include <SDL.h>

namespace platform {

SoundDecodeJob::SoundDecodeJob(SoundFilePtr bytes, std::string name)
    : name_(std::move(name)), work_{std::move(bytes), {}} {
    SoundDevice::instance();  // made here, on the playing thread, before the decode thread starts
    thread_ = SDL_CreateThread(run, "sound decode", &work_);
    // No thread to be had: decoded here, late but not lost.
    if (thread_ == nullptr) run(&work_);
}

SoundDecodeJob::~SoundDecodeJob() { finish(); }

int SoundDecodeJob::run(void* work) {
    auto& job = *static_cast<Work*>(work);
    job.decoded = Sound::decodeForPlaying(std::move(job.bytes));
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
