#pragma once

#include "pindra/async/Progress.hpp"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class AnimationClock;
}

namespace pindra {

namespace internal {
class FutureAccess;
}

// Values handed to a callback: those of the completion (or the progress ratio) first, then the
// extra arguments given with the callback.
using Values = std::vector<std::any>;

class Future;
using FuturePtr = std::shared_ptr<Future>;

// A one-shot notice that some work is done, with optional progress reports. It keeps no result and
// no completed flag: completion is delivered to whatever completion callback is set at that moment,
// and both callbacks are forgotten right after. Producers always complete later than the call that
// handed out the future, so attaching a callback right away never misses the completion.
class Future : public std::enable_shared_from_this<Future> {
public:
    using CompleteCallback = std::function<void(const Values& values)>;
    using ProgressCallback = std::function<void(double ratio, const Values& extra)>;

    static FuturePtr create();
    Future(const Future&) = delete;
    Future& operator=(const Future&) = delete;

    // Sets the completion callback, replacing any earlier one. It receives the completion values
    // followed by `extra`.
    FuturePtr then(CompleteCallback callback, Values extra = {});
    FuturePtr then(std::function<void()> callback);
    // Sets the progress callback, replacing any earlier one. It receives current / total of each
    // report whose current is above 0, followed by `extra`.
    FuturePtr progress(ProgressCallback callback, Values extra = {});
    FuturePtr progress(std::function<void(double ratio)> callback);

    // Completes when every given future has completed. The given futures then report only to the
    // group: their own callbacks are replaced. With no future at all it completes on the next frame.
    static FuturePtr forEach(std::vector<FuturePtr> futures);
    // Completes `seconds` later: on `clock` when one is given (following its pauses and speed),
    // otherwise on a real-time timer.
    static FuturePtr delay(double seconds, std::shared_ptr<platform::AnimationClock> clock = nullptr);
    // Completes on the next frame tick.
    static FuturePtr nextFrame();

private:
    friend class internal::FutureAccess;
    Future() = default;

    void complete(const Values& values);
    void sendProgress(const Progress& progress);
    void release();

    CompleteCallback onComplete_;
    Values completeExtra_;
    ProgressCallback onProgress_;
    Values progressExtra_;
    std::optional<Progress> currentProgress_;
};

}  // namespace pindra
