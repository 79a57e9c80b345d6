#pragma once

#include "pindra/audio/SFXDefault.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pindra {

// A music on the platform's sound channels, in the mixer's music group. A music that is playing
// when the application goes to the background stops, and starts again from its beginning when
// the application comes back.
class MusicDefault : public SFXDefault {
public:
    MusicDefault();

    void stop() override;
    void dispose() override;
    bool paused() const { return paused_; }

private:
    void onDeactivate();
    void onActivate();

    bool paused_ = false;
    platform::ScopedListener deactivateListener_;
    platform::ScopedListener activateListener_;
};

}  // namespace pindra
