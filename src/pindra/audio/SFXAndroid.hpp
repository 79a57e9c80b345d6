#pragma once

#include "pindra/audio/IAudio.hpp"
#include "pindra/audio/internal/MixerMembership.hpp"
#include "pindra/audio/internal/PlayTrace.hpp"

#include <map>
#include <memory>

namespace audio {
class AudioInterface;
}
namespace platform {
class Timer;
}

namespace pindra {

// An effect played through the native audio extension (Android). Each effect file is copied into
// the application's private storage and loaded into the extension once per source id; all players
// of that id share it. The extension always plays once: a looped play is restarted by the player,
// once every length of the sound.
class SFXAndroid : public IAudio {
public:
    SFXAndroid() : SFXAndroid(internal::AudioGroup::Effects) {}
    ~SFXAndroid() override;

    void load(const std::string& sourceId, const AudioSource& source) override;
    void unload() override;
    void update() override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    // Without a loaded sound, or at own volume 0, nothing starts.
    void play(int loop = 0, double volume = 1) override;
    void stop() override;
    void dispose() override;

    int soundId() const { return soundId_; }
    int streamId() const { return streamId_; }
    double lengthMs() const { return lengthMs_; }

protected:
    explicit SFXAndroid(internal::AudioGroup group);
    static audio::AudioInterface& extension();
    double actualVolume() const { return membership_.actualVolume(volume_); }
    int loop() const { return loop_; }
    void storePlay(int loop, double volume);
    void setSourceId(const std::string& sourceId) {
        sourceId_ = sourceId;
        trace_.setName(sourceId);
    }

    internal::MixerMembership membership_;
    internal::PlayTrace trace_;
    // The extension's id of the sound; a music keeps its media id here.
    int soundId_ = 0;

private:
    struct CachedSound {
        int soundId;
        double lengthMs;
    };
    static std::map<std::string, CachedSound>& soundCache();
    void restart();

    std::string sourceId_;
    int streamId_ = 0;
    double lengthMs_ = 0;
    std::shared_ptr<platform::Timer> loopTimer_;
    int loop_ = 0;
    double volume_ = 1;
};

}  // namespace pindra
