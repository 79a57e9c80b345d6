/*
 * Holds one decoded sound and the channel it last started on: load fills the sound, play stores
 * loop count and volume before start reads them, and update reapplies the volume to a valid
 * channel.
 */
#include "pindra/audio/SFXDefault.hpp"

#include "pindra/audio/internal/PlayableSource.hpp"
#include "platform/sound/Sound.hpp"

#include <algorithm>

namespace pindra {

void SFXDefault::load(const std::string& sourceId, const AudioSource& source) {
    // For a MusicDefault this reaches its override, so a load also cancels a pending restart.
    stop();
    trace_.setName(sourceId);
    const AudioSource playable = internal::decodedOnce(sourceId, source);
    if (const auto* sound = std::get_if<std::shared_ptr<platform::Sound>>(&playable)) sound_ = *sound;
}

void SFXDefault::unload() {
    stop();
    sound_.reset();
}

void SFXDefault::update() {
    if (channel_.valid()) channel_.setVolume(membership_.actualVolume(volume_));
}

void SFXDefault::setVolume(double volume) {
    volume_ = volume;
    update();
}

void SFXDefault::play(int loop, double volume) {
    loop_ = std::max(0, loop);
    volume_ = volume;
    // Runs even at volume 0, so such a play ends the one before it.
    stop();
    if (volume_ > 0) start();
}

void SFXDefault::start() {
    if (!sound_) return;
    channel_ = platform::SoundDevice::instance().play(*sound_, loop_, membership_.actualVolume(volume_));
    trace_.started(loop_);
}

void SFXDefault::stop() {
    trace_.stopped();
    channel_.stop();
    channel_ = {};
}

void SFXDefault::dispose() {
    unload();
    membership_.leave();
}

}  // namespace pindra
