#pragma once

#include "pindra/async/Future.hpp"

#include <optional>

namespace pindra::internal {

// The framework's own hold on a future (the "com.pindra.internal" level): completing it, sending
// progress and forgetting its callbacks. Applications complete futures through a `Completer`.
class FutureAccess {
public:
    FutureAccess() = delete;

    // Calls the completion callback (if any) with `values` and its extra arguments, then forgets
    // both callbacks.
    static void complete(Future& future, const Values& values = {}) { future.complete(values); }
    // Records the report, then calls the progress callback when current is above 0.
    static void sendProgress(Future& future, const Progress& progress) { future.sendProgress(progress); }
    // Forgets both callbacks and their extra arguments; the last progress stays.
    static void release(Future& future) { future.release(); }
    static const std::optional<Progress>& currentProgress(const Future& future) { return future.currentProgress_; }
};

}  // namespace pindra::internal
