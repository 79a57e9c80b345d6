#pragma once

#include "game/model/missions/MissionBase.hpp"

namespace game {

// Each report adds its increment to the game's count; progress is the stored value plus the count.
class CountingMission : public MissionBase {
public:
    using MissionBase::MissionBase;
    double totalValue() const { return totalValue_; }
    std::string remaining() const override { return remainingToThreshold(); }

protected:
    double progressAfter(double increment) override;
    void resetGame() override { totalValue_ = 0; }

private:
    double totalValue_ = 0;
};

// Progress is the latest reported value; nothing is summed across games.
class LatestValueMission : public MissionBase {
public:
    using MissionBase::MissionBase;
    std::string remaining() const override { return "-"; }

protected:
    double progressAfter(double value) override { return value; }
};

// Ground bugs and flying bugs smashed by the player's hits.
class MissionBugSmasher final : public CountingMission {
public:
    using CountingMission::CountingMission;
};

// Spiders whose thread the player cut.
class MissionSpiderKiller final : public CountingMission {
public:
    using CountingMission::CountingMission;
};

// Uses of the queen-bee power.
class MissionBeeQueen final : public CountingMission {
public:
    using CountingMission::CountingMission;
};

// Honey: each report carries the hive's stock after a delivery, and the game's progress is the
// stored value plus the highest stock reported.
class MissionPollen final : public MissionBase {
public:
    using MissionBase::MissionBase;
    std::string remaining() const override { return remainingToThreshold(); }

protected:
    double progressAfter(double amount) override;
};

// Milliseconds survived in one game.
class MissionSurvive final : public LatestValueMission {
public:
    using LatestValueMission::LatestValueMission;
};

// The wave reached in one game.
class MissionWave final : public LatestValueMission {
public:
    using LatestValueMission::LatestValueMission;
};

// Webs cut in one slide.
class MissionSpiderWeb final : public LatestValueMission {
public:
    using LatestValueMission::LatestValueMission;
};

}  // namespace game
