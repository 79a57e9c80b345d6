/*
 * Plays effects through one audio extension, created with the first player and shared by all.
 * Loading gives a sound id and a length, both cached by source id, so loading a cached id again
 * copies and decodes nothing. Load must come before play, since a sound id of 0 starts nothing. A
 * play gets a stream id, which later volume changes and stops refer to, and a timer replaces the
 * stream for each repetition.
 */
#include "pindra/audio/SFXAndroid.hpp"

#include "audio/AudioInterface.hpp"
#include "pindra/audio/internal/StorageCopy.hpp"
#include "platform/core/Timer.hpp"
#include "platform/sound/Sound.hpp"

#include <algorithm>

namespace pindra {

namespace {

constexpr int ANDROID_MAX_STREAMS = 10;

double lengthOf(const std::string& sourceId, const AudioSource& source) {
    if (const auto* bytes = std::get_if<SoundBytes>(&source)) {
        // Decoded only to learn the length, then dropped. Bytes that do not decode give 0, which
        // play takes as no looping.
        auto sound = *bytes ? platform::Sound::decode((*bytes)->bytes(), sourceId) : nullptr;
        return sound ? sound->lengthMs() : 0.0;
    }
    if (const auto* sound = std::get_if<std::shared_ptr<platform::Sound>>(&source))
        return *sound ? (*sound)->lengthMs() : 0.0;
    return 0.0;
}

std::shared_ptr<audio::AudioInterface>& sharedExtension() {
    static std::shared_ptr<audio::AudioInterface> extension;
    return extension;
}

}  // namespace

SFXAndroid::SFXAndroid(internal::AudioGroup group) : membership_(this, group) {
    if (!sharedExtension()) sharedExtension() = std::make_shared<audio::AudioInterface>(ANDROID_MAX_STREAMS);
}

SFXAndroid::~SFXAndroid() {
    if (loopTimer_) loopTimer_->stop();
}

audio::AudioInterface& SFXAndroid::extension() { return *sharedExtension(); }

std::map<std::string, SFXAndroid::CachedSound>& SFXAndroid::soundCache() {
    static std::map<std::string, CachedSound> cache;
    return cache;
}

void SFXAndroid::load(const std::string& sourceId, const AudioSource& source) {
    setSourceId(sourceId);
    auto cached = soundCache().find(sourceId);
    if (cached != soundCache().end()) {
        soundId_ = cached->second.soundId;
        lengthMs_ = cached->second.lengthMs;
        return;
    }
    if (std::holds_alternative<std::monostate>(source)) {
        // Its file failed to load: nothing to hand to the extension, and nothing to remember.
        soundId_ = 0;
        lengthMs_ = 0;
        return;
    }
    soundId_ = extension().loadSound(internal::storageCopy(sourceId, source));
    lengthMs_ = lengthOf(sourceId, source);
    soundCache()[sourceId] = {soundId_, lengthMs_};
}

void SFXAndroid::storePlay(int loop, double volume) {
    loop_ = std::max(0, loop);
    volume_ = volume;
}

void SFXAndroid::play(int loop, double volume) {
    storePlay(loop, volume);
    // Done before the checks, so a play at volume 0 still silences the previous one and its timer.
    stop();
    if (volume_ <= 0 || soundId_ <= 0) return;
    streamId_ = extension().playSound(soundId_, actualVolume(), 1, 0, 1);
    trace_.started(loop_);
    // Without a known length there is no moment to restart at: it plays once.
    if (loop_ == 0 || lengthMs_ <= 0) return;
    if (!loopTimer_) {
        loopTimer_ = platform::Timer::create(lengthMs_, loop_);
        loopTimer_->onTick = [this] { restart(); };
    }
    loopTimer_->reset();
    loopTimer_->setDelay(lengthMs_);
    // Counts only the repetitions, as the first sounding is already under way: loop 2 on a 1500 ms
    // sound restarts it at 1500 and 3000 ms, three soundings in all.
    loopTimer_->setRepeatCount(loop_);
    loopTimer_->start();
}

// Leaves the trace alone, so a looped play counts as one. The new stream id lets update and stop
// reach the current repetition.
void SFXAndroid::restart() {
    extension().stopSound(streamId_);
    streamId_ = extension().playSound(soundId_, actualVolume(), 1, 0, 1);
}

void SFXAndroid::update() {
    if (streamId_ > 0) extension().setSoundVolume(streamId_, actualVolume());
}

void SFXAndroid::setVolume(double volume) {
    volume_ = volume;
    update();
}

void SFXAndroid::stop() {
    trace_.stopped();
    if (streamId_ > 0) extension().stopSound(streamId_);
    streamId_ = 0;
    if (loopTimer_) loopTimer_->stop();
}

void SFXAndroid::unload() {
    stop();
    if (soundId_ > 0) extension().unloadSound(soundId_);
    soundCache().erase(sourceId_);
    soundId_ = 0;
}

void SFXAndroid::dispose() { membership_.leave(); }

}  // namespace pindra
