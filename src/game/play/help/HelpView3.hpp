#pragma once

#include "game/play/help/HelpViewBase.hpp"

namespace game {

// Help 3, on the first flying bug a second after it enters: stronger bugs need two taps. Each
// tap on the bug hits it; the first leaves the game stopped, the second dismisses the help and
// play goes on.
class HelpView3 : public HelpViewBase {
public:
    static constexpr int NUMBER = 3;
    static constexpr int TAPS = 2;

    explicit HelpView3(GameView& game);

    // `target`: the flying bug.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;
    // Also forgets the taps counted.
    void release() override;

    int taps() const { return taps_; }

private:
    void onTouch(platform::TouchEvent& event);

    int taps_ = 0;
};

}  // namespace game
