/*
 * Works out progress that builds on the stored value, either by summing the reports or by keeping
 * the highest one.
 */
#include "game/model/missions/MissionKinds.hpp"

#include <cmath>

namespace game {

double CountingMission::progressAfter(double increment) {
    totalValue_ += increment;
    return savedValue().value() + totalValue_;
}

double MissionPollen::progressAfter(double amount) {
    const double candidate = savedValue().value() + amount;
    const double progress = newValue();
    // With 900 stored, a report of 40 gives 940, and a later report of 30 leaves it at 940.
    return std::isnan(progress) || progress < candidate ? candidate : progress;
}

}  // namespace game
