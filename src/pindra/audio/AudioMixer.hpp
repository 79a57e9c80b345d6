#pragma once

#include "platform/core/LifeToken.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <memory>
#include <vector>

namespace pindra {

class IAudio;

namespace internal {
class VolumeFade;
}

// The one mixer: a music and an effects group volume, which every player combines with its own
// volume (the smaller of the two sounds). While the application is in the background both group
// volumes are 0; coming back restores them.
class AudioMixer {
public:
    // Follows the application's deactivation and activation ahead of every player, so a music
    // that resumes already hears the restored volume.
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    double musicVolume() const { return musicVolume_; }
    // Stores the volume and updates every music player, in the order they joined.
    void setMusicVolume(double volume);
    double sfxVolume() const { return sfxVolume_; }
    void setSfxVolume(double volume);

    // Linear fades over `duration` seconds of the global animation clock, written through the
    // setters at every step. A new fade of the same volume replaces the one running.
    void fadeMusic(double toVolume, double duration);
    void fadeSFX(double toVolume, double duration);
    void fadeAudio(const std::shared_ptr<IAudio>& audio, double toVolume, double duration);

    // Players join their group when they are made and leave it when disposed.
    void addMusic(IAudio* player);
    void removeMusic(IAudio* player);
    void addSFX(IAudio* player);
    void removeSFX(IAudio* player);

private:
    struct Fade {
        const void* target;
        std::shared_ptr<internal::VolumeFade> fade;
    };
    void startFade(const void* target, double from, double to, double duration, std::function<bool(double)> write);
    static void updateAll(const std::vector<IAudio*>& players);

    std::vector<IAudio*> music_;
    std::vector<IAudio*> sfx_;
    double musicVolume_ = 1;
    double sfxVolume_ = 1;
    double rememberedMusicVolume_ = 1;
    double rememberedSfxVolume_ = 1;
    std::vector<Fade> fades_;
    platform::ScopedListener deactivateListener_;
    platform::ScopedListener activateListener_;
    platform::LifeToken life_;
};

}  // namespace pindra
