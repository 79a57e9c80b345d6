#include "pindra/audio/internal/PlayTrace.hpp"

#include "platform/trace/Trace.hpp"

namespace pindra::internal {

void PlayTrace::started(int loops) {
    // A play that replaces a running one stops it first.
    stopped();
    playing_ = true;
    platform::trace::emit("soundStarted",
                          [&](platform::TraceLine& line) { line.add("name", name_).add("loops", loops); });
}

void PlayTrace::stopped() {
    if (!playing_) return;
    playing_ = false;
    platform::trace::emit("soundStopped", [&](platform::TraceLine& line) { line.add("name", name_); });
}

}  // namespace pindra::internal
