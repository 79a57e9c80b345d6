#pragma once

#include "game/play/EnemyView.hpp"

#include "gaming/effects/IAnimation.hpp"

#include "platform/animation/AnimationClock.hpp"

#include <functional>
#include <memory>

namespace game {

class HelpViewBase;

// What the nine enemy kinds share beyond the base: a kind's numbers (walk time, honey taken,
// looping sound), entering on the ground or in the air facing the way it goes, the walk to the
// hive that ends in the arrival, and the wait before the first help of a kind comes up on it.
class EnemyKindView : public EnemyView {
public:
    struct Kind {
        const char* poolKey;
        Frames frames;
        double frameRate;
        double moveDurationMs;
        double honey;  // taken on arrival
        const char* loopingSound;  // none: the kind is silent
    };

    static constexpr double TILT_DEGREES = 15;

    EnemyKindView(GameView* game, Kind kind);

    // Also forgets a help still waiting to come up.
    void release() override;
    // The looping sound is shared: stopping it silences every enemy that uses it.
    void pauseSound() override { stopLoopingSound(); }
    // A dying enemy stays silent: its release would silence every voice of the loop it restarted.
    void resumeSound() override {
        if (!killing()) startLoopingSound();
    }

    double moveDuration() const { return moveDuration_; }
    double honey() const { return honey_; }
    bool helpPending() const { return pendingHelp_ != nullptr; }

protected:
    void startLoopingSound();
    void stopLoopingSound();

    // A ground entry: at a lower corner, under the hive, the picture tilted up towards the hive
    // and mirrored on the right. Returns whether it came in on the left.
    bool enterOnGroundFacingTheHive();
    // An air entry: at a side at a random height, on top, mirrored on the right, not tilted.
    bool enterInAirFacingTheHive();
    // The ground entry, then a straight walk over `moveDuration` to the front of the hive, with
    // the looping sound.
    void crawlToTheHive();
    // The air entry, then a flight over `moveDuration` to the hive's centre, even across and with
    // `verticalEasing` down, with the looping sound.
    void flyToTheHive(const char* verticalEasing);
    // Plays the walk on the game clock; its completion is the arrival.
    void walkToTheHive(std::shared_ptr<gaming::AnimationSettings> walk);
    // The common arrival: the looping sound stops, the honey is taken, the enemy leaves.
    virtual void onArrival() { arrive(honey_); }

    // While help `Help` has not been learned, the enemy waits on hold (`holdForHelp`); after
    // `delaySeconds` of play, if the help is still unlearned and the enemy still on the field, the
    // help comes up on it; either way `helpStepDone` ends the hold.
    template <class Help>
    void arrangeHelp(double delaySeconds) {
        arrangeHelp(Help::NUMBER, delaySeconds, [this] { return std::make_shared<Help>(game()); });
    }
    // By default the enemy cannot be touched while its help is on the way.
    virtual void holdForHelp() { setTouchable(false); }
    virtual void helpStepDone(bool /*shown*/) { setTouchable(true); }

private:
    using HelpMaker = std::function<std::shared_ptr<HelpViewBase>()>;

    void arrangeHelp(int number, double delaySeconds, HelpMaker makeHelp);
    void cancelHelpStep();
    bool enteredOnTheLeft() const;
    void face(bool fromLeft, double tiltDegrees);

    double moveDuration_;
    double honey_;
    const char* loopingSound_;
    std::shared_ptr<platform::DelayedCall> pendingHelp_;
};

}  // namespace game
