#pragma once

#include "pindra/audio/IAudioLoader.hpp"
#include "platform/core/LifeToken.hpp"

namespace pindra {

// Reads a sound file of the application's installed files as raw bytes.
class AudioLoader : public IAudioLoader {
public:
    AudioLoader(std::string id, std::string path, bool checkPolicyFile = false);

    const std::string& id() const override { return id_; }
    const std::string& path() const { return path_; }
    bool checkPolicyFile() const { return checkPolicyFile_; }
    // A read that fails logs "Loading audio IO error: {0}" with the platform's reason and
    // completes without data.
    FuturePtr load() override;
    const AudioSource& data() const override { return data_; }
    void release() override { data_ = {}; }

private:
    std::string id_;
    std::string path_;
    // Installed files need no cross-domain policy file; the flag is kept as it was registered.
    bool checkPolicyFile_;
    AudioSource data_;
    platform::LifeToken life_;
};

}  // namespace pindra
