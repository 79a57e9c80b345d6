/*
 * Holds the music and effects group volumes and pushes their changes to the players. The setters
 * store a volume and then update the players of that group; group fades call the same setters step
 * by step, driven by the global clock. Players are kept as plain pointers that the mixer does not
 * own, so each has to leave its group before it is destroyed.
 */
#include "pindra/audio/AudioMixer.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/audio/IAudio.hpp"
#include "pindra/audio/internal/VolumeFade.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/trace/Trace.hpp"

#include <algorithm>

namespace pindra {

namespace {

// The mixer is the asset framework's only mixer: the core makes it when it starts.
const bool pluggedIntoTheCore = [] {
    // Runs during static initialization, so the factory is set before the core asks for a mixer,
    // as long as that happens after startup.
    Pindra::setAudioMixerFactory([] { return std::make_shared<AudioMixer>(); });
    return true;
}();

// A group's volume as it changes: fades write every step, the background silences both.
void setGroupVolume(double& stored, double volume, const char* event) {
    // An unchanged volume writes no trace line, but setMusicVolume() and setSfxVolume() still
    // update their players afterwards.
    if (stored == volume) return;
    stored = volume;
    platform::trace::emit(event, [volume](platform::TraceLine& line) { line.add("volume", volume); });
}

constexpr const char* MUSIC_VOLUME = "musicVolume";
constexpr const char* SFX_VOLUME = "sfxVolume";

void removeFirst(std::vector<IAudio*>& players, IAudio* player) {
    // Takes out one entry at most and ignores a player that is not listed, so leaving twice does
    // no harm.
    auto found = std::find(players.begin(), players.end(), player);
    if (found != players.end()) players.erase(found);
}

}  // namespace

AudioMixer::AudioMixer() {
    platform::Runtime& runtime = platform::Runtime::current();
    constexpr int AHEAD_OF_PLAYERS = 1;
    deactivateListener_ = runtime.addEventListener(
        platform::RuntimeEvent::DEACTIVATE,
        [this](platform::Event&) {
            // Remembered before the zeros are written. Only the stored volumes change here; no
            // player is updated.
            rememberedMusicVolume_ = musicVolume_;
            rememberedSfxVolume_ = sfxVolume_;
            setGroupVolume(musicVolume_, 0, MUSIC_VOLUME);
            setGroupVolume(sfxVolume_, 0, SFX_VOLUME);
        },
        AHEAD_OF_PLAYERS);
    activateListener_ = runtime.addEventListener(
        platform::RuntimeEvent::ACTIVATE,
        [this](platform::Event&) {
            setGroupVolume(musicVolume_, rememberedMusicVolume_, MUSIC_VOLUME);
            setGroupVolume(sfxVolume_, rememberedSfxVolume_, SFX_VOLUME);
        },
        AHEAD_OF_PLAYERS);
    (void)pluggedIntoTheCore;
}

void AudioMixer::updateAll(const std::vector<IAudio*>& players) {
    // A copy: an update may make a player leave.
    const std::vector<IAudio*> inOrder = players;
    for (IAudio* player : inOrder) player->update();
}

void AudioMixer::setMusicVolume(double volume) {
    setGroupVolume(musicVolume_, volume, MUSIC_VOLUME);
    updateAll(music_);
}

void AudioMixer::setSfxVolume(double volume) {
    setGroupVolume(sfxVolume_, volume, SFX_VOLUME);
    updateAll(sfx_);
}

void AudioMixer::startFade(const void* target, double from, double to, double duration,
                           std::function<bool(double)> write) {
    // The clock holds a running fade too, so dropping it from this list would not stop its writes:
    // it has to be cancelled first. Finished fades of other targets are cleared out in the same
    // pass.
    std::erase_if(fades_, [target](const Fade& f) {
        if (f.target == target) f.fade->cancel();
        return f.target == target || f.fade->isFinished();
    });
    auto fade = std::make_shared<internal::VolumeFade>(from, to, duration, std::move(write));
    fades_.push_back({target, fade});
    platform::Runtime::current().globalClock().add(fade);
}

void AudioMixer::fadeMusic(double toVolume, double duration) {
    // Starts from the volume of this moment, so a replaced fade leaves no jump: if one from 1 to 0
    // has reached 0.4, a new one to 1 begins at 0.4. The clock can keep the fade longer than the
    // mixer lives, hence the life check before each write.
    startFade(&musicVolume_, musicVolume_, toVolume, duration, [this, alive = life_.watch()](double v) {
        if (alive.expired()) return false;
        setMusicVolume(v);
        return true;
    });
}

void AudioMixer::fadeSFX(double toVolume, double duration) {
    startFade(&sfxVolume_, sfxVolume_, toVolume, duration, [this, alive = life_.watch()](double v) {
        if (alive.expired()) return false;
        setSfxVolume(v);
        return true;
    });
}

void AudioMixer::fadeAudio(const std::shared_ptr<IAudio>& audio, double toVolume, double duration) {
    if (!audio) return;
    // Held weakly, so a fade does not keep its player alive. It moves the player's own volume, not
    // the group's.
    startFade(audio.get(), audio->volume(), toVolume, duration, [player = std::weak_ptr<IAudio>(audio)](double v) {
        auto alive = player.lock();
        if (!alive) return false;
        alive->setVolume(v);
        return true;
    });
}

void AudioMixer::addMusic(IAudio* player) { music_.push_back(player); }
void AudioMixer::removeMusic(IAudio* player) { removeFirst(music_, player); }
void AudioMixer::addSFX(IAudio* player) { sfx_.push_back(player); }
void AudioMixer::removeSFX(IAudio* player) { removeFirst(sfx_, player); }

}  // namespace pindra
