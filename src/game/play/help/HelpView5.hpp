#pragma once

#include "game/play/help/HelpViewBase.hpp"

#include "platform/core/Timer.hpp"

#include <memory>

namespace game {

// Help 5, ten seconds into the spawning of wave 4: play with two hands. It has no hand; after the
// first two seconds of real time a touch anywhere on the game screen dismisses it.
class HelpView5 : public HelpViewBase {
public:
    static constexpr int NUMBER = 5;
    static constexpr double LISTEN_AFTER_MS = 2000;

    explicit HelpView5(GameView& game);
    ~HelpView5() override;

    // `target`: the game screen.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;
    // Also stops the timer; an overlay never shown only stops it.
    void release() override;

private:
    void onTouch(platform::TouchEvent& event);

    std::shared_ptr<platform::Timer> timer_;
};

}  // namespace game
