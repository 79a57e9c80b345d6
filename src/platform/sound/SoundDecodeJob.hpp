#pragma once

#include "platform/sound/Sound.hpp"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decodes one compressed sound file on a thread of its own, so that a long recording costs the
// thread that plays nothing. The sound device is opened, if it was not yet, on the thread that
// makes the job; the bytes are kept until the decode has finished, and destroying a job waits
// for a decode still running.
class SoundDecodeJob {
public:
    SoundDecodeJob(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string name);

    // The decoded sound, made on the calling thread, which waits for the decode if it has not
    // finished; none (logged as `Sound::decode` logs it) when the bytes do not decode. Only the
    // first call gives the sound.
    std::shared_ptr<Sound> take();

private:
    std::string name_;
    std::future<DecodedSamples> decoded_;
};

}  // namespace platform
