#pragma once

#include "gaming/components/classic/StageSprite.hpp"

namespace gaming {

// One view of the start-up chain. It stays at least `duration` ms, and beyond that until it is
// ready to be removed.
class Splash : public StageSprite {
public:
    static constexpr double DEFAULT_DURATION = 1000;

    explicit Splash(bool readyToRemove = true) : readyToRemove_(readyToRemove) {}

    double duration() const { return duration_; }
    void setDuration(double ms) { duration_ = ms; }
    bool readyToRemove() const { return readyToRemove_; }
    void setReadyToRemove(bool ready) { readyToRemove_ = ready; }


private:
    double duration_ = DEFAULT_DURATION;
    bool readyToRemove_;
};

}  // namespace gaming
