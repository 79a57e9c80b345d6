/*
 * Makes an instance of a built-in sound and keeps it as file bytes or as a decoded sound,
 * depending on the type found inside.
 */
#include "pindra/audio/loaders/EmbededAudioLoader.hpp"

#include "pindra/utils/Log.hpp"

namespace pindra {

EmbededAudioLoader::EmbededAudioLoader(AudioResourceKind resource) : resource_(std::move(resource)) {}

FuturePtr EmbededAudioLoader::load() {
    std::any instance = resource_.instantiate ? resource_.instantiate() : std::any{};
    // The pointer form gives null on a type mismatch instead of throwing, so an empty instance
    // falls through to the warning.
    if (auto* bytes = std::any_cast<SoundBytes>(&instance)) {
        data_ = *bytes;
    } else if (auto* sound = std::any_cast<std::shared_ptr<platform::Sound>>(&instance)) {
        data_ = *sound;
    } else {
        data_ = {};
        Log::warn("The built-in resource {0} is no sound", resource_.kind);
    }
    return Future::nextFrame();
}

}  // namespace pindra
