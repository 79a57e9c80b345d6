#pragma once

#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundFile.hpp"

#include <memory>
#include <string>
#include <vector>

struct SDL_Thread;

namespace platform {

// Decodes one compressed sound file on a thread of its own, so that a long recording costs the
// thread that plays nothing; a long Ogg Vorbis recording is only measured, and its sound streamed
// (`Sound::decodeForPlaying`). The sound device is opened, if it was not yet, on the thread that
// makes the job; the bytes are kept until the decode has finished (by a streamed sound for as long
// as it lives), and destroying a job waits
// for a decode still running. The thread is one of SDL's, so what SDL keeps per thread (the text
// of a failed decode) goes with it.
class SoundDecodeJob {
public:
    SoundDecodeJob(SoundFilePtr bytes, std::string name);
    ~SoundDecodeJob();
    SoundDecodeJob(const SoundDecodeJob&) = delete;
    SoundDecodeJob& operator=(const SoundDecodeJob&) = delete;

    // The decoded sound, made on the calling thread, which waits for the decode if it has not
    // finished; none (logged as `Sound::decode` logs it) when the bytes do not decode. Only the
    // first call gives the sound.
    std::shared_ptr<Sound> take();

private:
    struct Work {
        SoundFilePtr bytes;
        DecodedSamples decoded;
    };
    static int run(void* work);
    void finish();

    std::string name_;
    Work work_;
    SDL_Thread* thread_ = nullptr;
    bool taken_ = false;
};

}  // namespace platform
