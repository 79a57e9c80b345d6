/*
 * Moves a volume linearly from one value to another as time is fed in, until the time is up or the
 * writer reports its target gone.
 */
#include "pindra/audio/internal/VolumeFade.hpp"

#include <algorithm>

namespace pindra::internal {

VolumeFade::VolumeFade(double from, double to, double seconds, Writer write)
    : from_(from), to_(to), total_(std::max(0.0, seconds)), write_(std::move(write)) {}

void VolumeFade::advanceTime(double seconds) {
    if (finished_) return;
    elapsed_ = std::min(total_, elapsed_ + seconds);
    const bool done = elapsed_ >= total_;
    // From 1 to 0 over 2 s, 0.5 s in gives 1 - 1 * 0.25 = 0.75. A total of 0 counts as done, so it
    // never divides by zero.
    const double volume = done ? to_ : from_ + (to_ - from_) * (elapsed_ / total_);
    if (!write_(volume) || done) finished_ = true;
}

double VolumeFade::secondsToNextEvent() const { return finished_ ? 0.0 : total_ - elapsed_; }

}  // namespace pindra::internal
