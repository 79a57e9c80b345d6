#include "platform/sound/SoundDecodeJob.hpp"

#include "platform/sound/SoundDevice.hpp"

#include <system_error>

namespace platform {

SoundDecodeJob::SoundDecodeJob(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string name)
    : name_(std::move(name)) {
    SoundDevice::instance();
    auto decode = [bytes = std::move(bytes)] {
        return bytes ? Sound::decodeSamples(*bytes) : DecodedSamples{{}, "no data"};
    };
    try {
        decoded_ = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {
        // No thread to be had: the decode runs in `take`, late but not lost.
        decoded_ = std::async(std::launch::deferred, std::move(decode));
    }
}

std::shared_ptr<Sound> SoundDecodeJob::take() {
    if (!decoded_.valid()) return nullptr;
    return Sound::fromDecoded(decoded_.get(), name_);
}

}  // namespace platform
