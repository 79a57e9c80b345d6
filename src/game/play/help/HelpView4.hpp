#pragma once

#include "game/play/help/HelpViewBase.hpp"

namespace game {

// Help 4, on the first spider two seconds after it enters: slide across to cut the web. A hand
// sweeps across the middle of the screen; a slide anywhere that crosses the spider's thread
// dismisses the help and cuts the thread. That cut is not counted with the webs of a stroke.
class HelpView4 : public HelpViewBase {
public:
    static constexpr int NUMBER = 4;
    // The hand's sweep: this far either side of the middle, this high above the bottom, in
    // design units, once a second.
    static constexpr double SWEEP_HALF_WIDTH = 100;
    static constexpr double SWEEP_HEIGHT = 600;
    static constexpr double SWEEP_MS = 1000;

    explicit HelpView4(GameView& game);

    // `target`: the spider.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;

private:
    void onTouch(platform::TouchEvent& event);
};

}  // namespace game
