#pragma once

#include <memory>

namespace pindra {
class AudioMixer;
class IAudio;
}  // namespace pindra

namespace pindra::internal {

enum class AudioGroup { Music, Effects };

// A player's place in one group of the core's mixer: taken when made, left on `leave` (or at the
// latest when destroyed). Without a mixer the group volume is 1.
class MixerMembership {
public:
    MixerMembership(IAudio* player, AudioGroup group);
    ~MixerMembership();
    MixerMembership(const MixerMembership&) = delete;
    MixerMembership& operator=(const MixerMembership&) = delete;

    void leave();
    double groupVolume() const;
    // The smaller of the group volume and `ownVolume`.
    double actualVolume(double ownVolume) const;

private:
    IAudio* player_;
    AudioGroup group_;
    std::shared_ptr<AudioMixer> mixer_;
    bool joined_ = false;
};

// Whether the players are to play through the native audio extension.
bool onAndroid();

}  // namespace pindra::internal
