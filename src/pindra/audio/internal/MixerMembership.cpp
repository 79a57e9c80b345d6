/*
 * Registers a player with the current core's mixer and limits the player's own volume by its
 * group's. The mixer pointer is taken once, at construction, and kept after leaving, so the group
 * volume can still be read then.
 */
#include "pindra/audio/internal/MixerMembership.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/audio/AudioMixer.hpp"
#include "pindra/consts/SystemType.hpp"
#include "platform/core/Runtime.hpp"

#include <algorithm>

namespace pindra::internal {

MixerMembership::MixerMembership(IAudio* player, AudioGroup group)
    : player_(player), group_(group), mixer_(Pindra::hasCurrent() ? Pindra::current().audioMixer() : nullptr) {
    if (!mixer_) return;
    group_ == AudioGroup::Music ? mixer_->addMusic(player_) : mixer_->addSFX(player_);
    joined_ = true;
}

MixerMembership::~MixerMembership() { leave(); }

void MixerMembership::leave() {
    // Lets dispose and the destructor both call this while the mixer is asked to remove the player
    // once.
    if (!joined_) return;
    group_ == AudioGroup::Music ? mixer_->removeMusic(player_) : mixer_->removeSFX(player_);
    joined_ = false;
}

double MixerMembership::groupVolume() const {
    if (!mixer_) return 1;
    return group_ == AudioGroup::Music ? mixer_->musicVolume() : mixer_->sfxVolume();
}

// A cap, not a product: group 0.5 and own 0.8 give 0.5, not 0.4.
double MixerMembership::actualVolume(double ownVolume) const { return std::min(groupVolume(), ownVolume); }

bool onAndroid() {
    if (Pindra::hasCurrent()) return Pindra::current().systemType() == SystemType::ANDROID;
    return platform::Runtime::current().deviceKind() == platform::DeviceKind::Android;
}

}  // namespace pindra::internal
