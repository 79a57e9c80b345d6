#pragma once

#include "game/sounds/GameSoundBundle.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"

#include "platform/animation/AnimationClock.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"

#include <memory>
#include <vector>

namespace game {

class GameView;
class HelpView7;

// The queen-bee power: a ring of segments grows around the button over 100 s of play; once it is
// full the button glows and a tap kills every enemy on the screen (bosses lose life instead).
// A per-tick object of the game clock, so the charge stops with a pause.
class MegaKillButton : public gaming::Sprite, public platform::IAnimatable {
public:
    static constexpr double FULL = 100;
    static constexpr double MAX_COUNT = 360;
    // Ring around the point (50, 50) of the face, in design units.
    static constexpr double RADIUS = 49;
    static constexpr double CENTRE = 50;
    static constexpr double SEGMENT_SIZE = 8;
    static constexpr std::uint32_t GLOW_COLOR = 0xFFFF33;
    // The first full charge waits this long before help 7 may come, then checks every second.
    static constexpr double HELP_DELAY = 10;
    static constexpr double HELP_RETRY = 1;

    explicit MegaKillButton(GameView& game);
    ~MegaKillButton() override;

    // Back to charging from zero, the ring cleared and no help pending.
    void restart();
    // The charge grows by the seconds of play.
    void advanceTime(double seconds) override;
    // The tap rule; help 7 hands its dismissing touch to it.
    void touchHandler(platform::TouchEvent& event);

    double ready() const { return ready_; }
    int lastSegment() const { return lastSegment_; }
    bool glowing() const { return face_->filter() != nullptr; }
    const std::shared_ptr<HelpView7>& help() const { return help_; }

private:
    void updateRing();
    std::shared_ptr<gaming::Quad> segment(int index);
    void helpStep();

    GameView& game_;
    GameSoundBundle sounds_;
    double ready_ = 0;
    int lastSegment_ = -1;
    std::shared_ptr<gaming::Image> face_;
    // Made on first need and reused by every later ring.
    std::vector<std::shared_ptr<gaming::Quad>> segments_;
    std::shared_ptr<HelpView7> help_;
    std::shared_ptr<platform::DelayedCall> pendingHelp_;
    platform::ScopedListener touchListener_;
};

}  // namespace game
