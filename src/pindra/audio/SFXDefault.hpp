#pragma once

#include "pindra/audio/IAudio.hpp"
#include "pindra/audio/internal/MixerMembership.hpp"
#include "pindra/audio/internal/PlayTrace.hpp"
#include "platform/sound/SoundDevice.hpp"

namespace pindra {

// An effect decoded by the platform and played on the platform's sound channels (every system
// but Android).
class SFXDefault : public IAudio {
public:
    SFXDefault() : SFXDefault(internal::AudioGroup::Effects) {}

    // Bytes are decoded as a whole sound file, a decoded sound is taken as it is; anything else
    // keeps the sound there was. Bytes that do not decode leave no sound (logged).
    void load(const std::string& sourceId, const AudioSource& source) override;
    void unload() override;
    void update() override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    // Without a sound, or at own volume 0, nothing starts.
    void play(int loop = 0, double volume = 1) override;
    void stop() override;
    void dispose() override;

    bool hasSound() const { return sound_ != nullptr; }
    // The channel of the last play, until stopped (it may have ended on its own).
    const platform::SoundChannel& channel() const { return channel_; }

protected:
    explicit SFXDefault(internal::AudioGroup group) : membership_(this, group) {}
    // Starts the sound from its beginning on a new channel, at the actual volume.
    void start();
    int loop() const { return loop_; }

    internal::MixerMembership membership_;

private:
    std::shared_ptr<platform::Sound> sound_;
    platform::SoundChannel channel_;
    internal::PlayTrace trace_;
    double volume_ = 1;
    int loop_ = 0;
};

}  // namespace pindra
