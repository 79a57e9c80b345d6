#pragma once

#include "gaming/components/Quad.hpp"
#include "gaming/effects/Fade.hpp"

#include "platform/events/EventDispatcher.hpp"

#include <memory>

namespace gaming {

// The black quad behind an open pop-up: each time it enters the display tree it fades in to
// 0.7, dimming the screen behind.
class PopUpCover : public Quad {
public:
    static constexpr double FADE_DURATION = 300;
    static constexpr double COVER_ALPHA = 0.7;

    PopUpCover();

private:
    void fadeIn();

    std::shared_ptr<Fade> fade_;
    platform::ScopedListener addedToStage_;
};

}  // namespace gaming
