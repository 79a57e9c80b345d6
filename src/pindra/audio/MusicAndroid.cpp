/*
 * Plays one music through the native extension, addressed by a media id that load() takes from a
 * library shared by all music players. The extension is called for playback only once an id is
 * set, and the paused flag carries a music that was playing across a stay in the background.
 */
#include "pindra/audio/MusicAndroid.hpp"

#include "audio/AudioInterface.hpp"
#include "pindra/audio/internal/StorageCopy.hpp"
#include "platform/core/Runtime.hpp"

#include <algorithm>

namespace pindra {

MusicAndroid::Library& MusicAndroid::library() {
    static Library shared;
    return shared;
}

MusicAndroid::MusicAndroid() : SFXAndroid(internal::AudioGroup::Music) {
    platform::Runtime& runtime = platform::Runtime::current();
    deactivateListener_ =
        runtime.addEventListener(platform::RuntimeEvent::DEACTIVATE, [this](platform::Event&) { onDeactivate(); });
    activateListener_ =
        runtime.addEventListener(platform::RuntimeEvent::ACTIVATE, [this](platform::Event&) { onActivate(); });
}

void MusicAndroid::load(const std::string& sourceId, const AudioSource& source) {
    if (!std::holds_alternative<SoundBytes>(source)) return;
    setSourceId(sourceId);
    const std::string path = internal::storageCopy(sourceId, source);
    Library& shared = library();
    auto known = std::find(shared.paths.begin(), shared.paths.end(), path);
    if (known == shared.paths.end()) {
        shared.paths.push_back(path);
        soundId_ = static_cast<int>(shared.paths.size());
    } else {
        // Ids are list positions plus 1: a path found at index 0 gets 1, and the third new path
        // gets 3. That keeps 0 out of use, which the `soundId_ > 0` tests rely on.
        soundId_ = static_cast<int>(known - shared.paths.begin()) + 1;
    }
    // insert reports true only for an id not bound at the moment, so two players of one path bind
    // it once, until unload() erases it.
    if (shared.loaded.insert(soundId_).second) extension().loadMusic(soundId_, path);
}

void MusicAndroid::play(int loop, double volume) {
    storePlay(loop, volume);
    // Also clears the paused flag, so a later activation does not restart the music.
    stop();
    if (this->volume() > 0 && soundId_ > 0) startMusic();
}

void MusicAndroid::update() {
    if (soundId_ > 0) extension().setMusicVolume(soundId_, actualVolume());
}

void MusicAndroid::startMusic() {
    extension().playMusic(soundId_, actualVolume(), loop() > 0);
    trace_.started(loop() > 0 ? -1 : 0);
}

void MusicAndroid::stop() {
    trace_.stopped();
    if (soundId_ > 0) extension().stopMusic(soundId_);
    paused_ = false;
}

void MusicAndroid::unload() {
    stop();
    if (soundId_ <= 0) return;
    extension().unloadMusic(soundId_);
    library().loaded.erase(soundId_);
}

void MusicAndroid::dispose() {
    unload();
    membership_.leave();
    deactivateListener_.remove();
    activateListener_.remove();
}

void MusicAndroid::onDeactivate() {
    if (soundId_ <= 0 || !extension().isMusicPlaying(soundId_)) return;
    stop();
    // Has to follow stop(), which resets the flag.
    paused_ = true;
}

void MusicAndroid::onActivate() {
    if (!paused_) return;
    // A music whose own volume was set to 0 meanwhile stays silent, and the pause is forgotten all
    // the same.
    if (volume() > 0) startMusic();
    paused_ = false;
}

}  // namespace pindra
