#pragma once

#include "platform/animation/Animatable.hpp"

#include <functional>

namespace pindra::internal {

// A linear change of one volume over a time in seconds, written through `write` at every step of
// the clock it runs on; the last step writes the end value exactly.
class VolumeFade : public platform::IAnimatable {
public:
    // `write` answers false when its target is gone, which ends the fade.
    using Writer = std::function<bool(double volume)>;
    VolumeFade(double from, double to, double seconds, Writer write);

    void advanceTime(double seconds) override;
    double secondsToNextEvent() const override;
    bool isFinished() const override { return finished_; }
    // Ends it where it is, without another write.
    void cancel() { finished_ = true; }

private:
    double from_;
    double to_;
    double total_;
    double elapsed_ = 0;
    Writer write_;
    bool finished_ = false;
};

}  // namespace pindra::internal
