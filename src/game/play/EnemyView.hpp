#pragma once

#include "game/play/ICharacter.hpp"
#include "game/sounds/GameSoundBundle.hpp"

#include "gaming/components/FrameAnimation.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/effects/IAnimation.hpp"

#include "platform/events/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GameView;
class HelpViewBase;
class LifeView;

// The base of every enemy: a square of 0.3 inch centred on its position, taking touches anywhere
// inside; its frame animation on the game clock; its life and life bar; its death animation; its
// way back to its pool. Each kind adds its entry, walk, touch rule, sounds, theft and help.
class EnemyView : public gaming::Sprite, public ICharacter {
public:
    using Frames = std::vector<std::shared_ptr<platform::Texture>>;

    static constexpr double SIZE_INCH = 0.3;
    static constexpr double FULL_LIFE = 100;
    static constexpr double DEFAULT_FRAME_RATE = 12;
    static constexpr double DEATH_MS = 500;
    // The loop count of walking and flying sounds: until stopped.
    static constexpr int FOREVER = 2147483647;

    // `poolKey`: the kind's key in the game's factory; `frames` and `frameRate`: its picture.
    EnemyView(GameView* game, std::string poolKey, Frames frames, double frameRate = DEFAULT_FRAME_RATE);
    ~EnemyView() override;

    // Enters the field: the base shows the enemy and starts its animation; each kind then places
    // itself, starts its walk and its looping sound and arranges its help.
    virtual void go();
    // One touch's effect; the base takes all life and kills.
    virtual void hit();
    // Starts the death animation, unless already dying; its end releases the enemy.
    virtual void kill();
    // The queen-bee power's strike: an ordinary enemy dies; a boss loses life instead.
    virtual void megaHit() { kill(); }
    // The power's strike as the game screen deals it: a death it causes is the power's.
    void strikeWithPower();
    // Stops the walk and the looping sound, the death and the animation, leaves the screen, goes
    // back to the pool and ends a help shown on it.
    void release() override;
    // Nothing in the base: kinds with a looping sound stop it and start it again in a loop.
    void pauseSound() override {}
    void resumeSound() override {}
    // Shows or refreshes the life bar: visible only while life is not full.
    virtual void showLife();

    double life() const { return life_; }
    void setLife(double life) { life_ = life; }
    bool killing() const { return killing_; }
    const std::string& poolKey() const { return poolKey_; }
    gaming::FrameAnimation& clip() { return *clip_; }
    const std::shared_ptr<LifeView>& lifeBar() const { return lifeBar_; }
    GameView& game() const { return *game_; }

    // A help overlay shown on this enemy, ended when the enemy leaves the field.
    void setHelp(std::shared_ptr<HelpViewBase> help);
    const std::shared_ptr<HelpViewBase>& help() const { return help_; }
    void endHelp();

    // The base tap rule: each touch that begins on the enemy hits it, unless it is dying or the
    // game is paused. Spiders and bosses replace it; a help overlay hands its dismissing touch to it.
    virtual void touchHandler(platform::TouchEvent& event);

protected:
    // How the player kills this kind: "tap", "cut" or "hold".
    virtual const char* killedBy() const { return "tap"; }

    // Entry points, in design units placed as the game screen's background: converted to pixels
    // once, then held by the enemy's x and y layouts. A ground entry is under the hive (child
    // index 1 of the screen), every other on top.
    void enterAt(double xAcpx, double yAcpx, bool onGround);
    // At x 0 or 768 with equal chance, y 1300, under the hive.
    void enterOnGround();
    // At x 0 or 768 with equal chance, y 700 to 1000, on top.
    void enterInAir();

    // The walk: played at once on the game clock (the caller sets its completion); stopped and
    // dropped when the enemy is hit, dies by a kind's rule or is released.
    void startWalk(std::shared_ptr<gaming::IAnimation> walk);
    void stopWalk();
    const std::shared_ptr<gaming::IAnimation>& walk() const { return walk_; }

    // A walk that reached the hive: the looping sound stops, honey is taken, the enemy leaves.
    void arrive(double honeyTaken);

    // The enemy's x and y layout values (pixels on the game screen).
    double positionX() const;
    double positionY() const;

    GameSoundBundle sounds;

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void stopDeath();

    GameView* game_;
    std::string poolKey_;
    double life_ = FULL_LIFE;
    bool killing_ = false;
    bool struckByPower_ = false;
    std::shared_ptr<gaming::Quad> touchArea_;
    std::shared_ptr<gaming::FrameAnimation> clip_;
    std::shared_ptr<LifeView> lifeBar_;
    std::shared_ptr<gaming::IAnimation> walk_;
    std::shared_ptr<gaming::IAnimation> death_;
    std::shared_ptr<HelpViewBase> help_;
    std::vector<platform::ScopedListener> listeners_;
};

}  // namespace game
