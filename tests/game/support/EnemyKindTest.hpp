#pragma once

// The game screen of GameViewTest with a game running and the spawner held off, so that only the
// enemies a test sends in are on the field; and the steps the tests of the enemy kinds share:
// sending an enemy of a kind in from a chosen side, playing until something happens, and
// touching an enemy.

#include "game/model/missions/MissionBase.hpp"
#include "game/play/EnemyManager.hpp"
#include "game/play/EnemyView.hpp"
#include "game/play/GameFactory.hpp"
#include "game/play/HiveView.hpp"

#include "GameViewTest.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace game_test {

// A mission that never completes and keeps every report its group receives.
class ReportProbe : public game::MissionBase {
public:
    ReportProbe() : MissionBase(1e12, "", "", "", 1000) {}
    std::string remaining() const override { return ""; }
    std::vector<double> reports;

protected:
    double progressAfter(double value) override {
        reports.push_back(value);
        return 0;
    }
};

enum class Side { Either, Left, Right };

class EnemyKindTest : public GameViewTest {
protected:
    // Plenty of honey, so that an arrival does not end the game.
    static constexpr double HONEY = 10000;

    EnemyKindTest() {
        startGame();
        game->enemyManager().pause();
        game->hive().setHoney(HONEY);
    }

    // An enemy of the kind, taken from its pool and sent in; from the side asked for, trying one
    // seed after another (an entry from the other side goes back to its pool).
    template <class Kind = game::EnemyView>
    std::shared_ptr<Kind> enter(const std::string& key, Side side = Side::Either) {
        for (std::uint64_t seed = 1; seed < 64; ++seed) {
            rt.seed(seed);
            auto enemy = std::dynamic_pointer_cast<Kind>(game->factory().getEnemy(key));
            if (!enemy) {
                ADD_FAILURE() << "no " << key << " of that class";
                return nullptr;
            }
            enemy->go();
            if (side == Side::Either || (side == Side::Left) == cameFromTheLeft(*enemy)) return enemy;
            enemy->release();
        }
        ADD_FAILURE() << "no seed sent a " << key << " in from that side";
        return nullptr;
    }

    bool cameFromTheLeft(const game::EnemyView& enemy) const { return enemy.x() < screen().width / 2.0; }

    // Plays frame by frame until `done` or `limitMs`; the virtual milliseconds played.
    double playUntil(const std::function<bool()>& done, double limitMs = 60000) {
        double played = 0;
        while (!done() && played < limitMs) {
            play(FRAME_MS);
            played += FRAME_MS;
        }
        return played;
    }
    bool onField(const game::EnemyView& enemy) const { return enemy.parent() == game.get(); }
    double honeyTaken() const { return HONEY - game->hive().honey(); }

    // A tap at the centre of the enemy's square.
    void tapOn(const game::EnemyView& enemy) { tap(enemy.x(), enemy.y()); }
    // A touch that stays down and, over the frames, moves.
    void touchMove(double x, double y, int id = 1) {
        touches.process({{platform::PointerEvent::Kind::Move, id, static_cast<float>(x), static_cast<float>(y)}},
                        stage.get());
    }

    // The reports to a mission group (a MissionType key) from now on.
    std::shared_ptr<ReportProbe> probe(const char* groupKey) {
        auto probe = std::make_shared<ReportProbe>();
        model->gameMissions().addMission(groupKey, probe);
        return probe;
    }

    static double degrees(double radians) { return radians * 180 / std::numbers::pi; }
    // Design units to pixels of the screen: scaled ("rcpx"), and placed as the background ("acpx").
    double rcpx(double value) const { return game->rcpxToPixels(value); }
    double acpxX(double value) const { return game->acpxToPixelsX(value); }
    double acpxY(double value) const { return game->acpxToPixelsY(value); }
};

}  // namespace game_test
