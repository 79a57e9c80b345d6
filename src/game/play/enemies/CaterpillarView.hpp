#pragma once

#include "game/play/enemies/BugView.hpp"

#include "platform/events/EventDispatcher.hpp"

namespace game {

// A ground crawler that moves only while the last three pictures of its eight-picture cycle show,
// so its 3 s of motion take about 8 s of play, in steps. Four taps kill it; it takes 20 honey.
class CaterpillarView : public BugView {
public:
    // Counted from 0: the walk advances from this picture of the cycle to its end.
    static constexpr std::size_t FIRST_MOVING_FRAME = 5;

    explicit CaterpillarView(GameView* game);

    void go() override;

private:
    // Once per frame while on the stage: the walk waits or goes on with the picture.
    void stepWithThePicture();

    platform::ScopedListener frameListener_;
};

}  // namespace game
