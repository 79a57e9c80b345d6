#pragma once

#include "pindra/audio/IAudioLoader.hpp"

#include <any>
#include <functional>

namespace pindra {

// A sound built into the application: its kind, which is also the key it is registered and looked
// up under, and how to make an instance of it. An instance that is neither the bytes of a sound
// file (`SoundBytes`) nor a decoded sound (`std::shared_ptr<platform::Sound>`) gives no data.
struct AudioResourceKind {
    std::string kind;
    std::function<std::any()> instantiate;
};

// Takes a built-in sound resource as data.
class EmbededAudioLoader : public IAudioLoader {
public:
    explicit EmbededAudioLoader(AudioResourceKind resource);

    const std::string& id() const override { return resource_.kind; }
    // Instantiates the resource at once; completes on the next frame.
    FuturePtr load() override;
    const AudioSource& data() const override { return data_; }
    void release() override { data_ = {}; }

private:
    AudioResourceKind resource_;
    AudioSource data_;
};

}  // namespace pindra
