/*
 * Holds one completion and one progress callback, with their extra arguments, until a completer
 * drives them. then() and progress() return this same future, so a later call replaces the earlier
 * callback instead of adding one. complete() does not record its values, so a callback has to be
 * attached before it runs. The static makers at the end hand out the future of a new completer.
 */
#include "pindra/async/Future.hpp"

#include "pindra/async/DelayedCompleter.hpp"
#include "pindra/async/GroupCompleter.hpp"
#include "pindra/async/NextFrameCompleter.hpp"

#include <utility>

namespace pindra {

namespace {
Values joined(const Values& first, const Values& second) {
    Values all = first;
    all.insert(all.end(), second.begin(), second.end());
    return all;
}
}  // namespace

FuturePtr Future::create() { return FuturePtr(new Future()); }

FuturePtr Future::then(CompleteCallback callback, Values extra) {
    onComplete_ = std::move(callback);
    completeExtra_ = std::move(extra);
    return shared_from_this();
}

FuturePtr Future::then(std::function<void()> callback) {
    // An empty function wrapped in the lambda would look set and throw when called, so an empty
    // callback is stored instead.
    if (!callback) return then(CompleteCallback{});
    return then([callback = std::move(callback)](const Values&) { callback(); });
}

FuturePtr Future::progress(ProgressCallback callback, Values extra) {
    onProgress_ = std::move(callback);
    progressExtra_ = std::move(extra);
    return shared_from_this();
}

FuturePtr Future::progress(std::function<void(double)> callback) {
    if (!callback) return progress(ProgressCallback{});
    return progress([callback = std::move(callback)](double ratio, const Values&) { callback(ratio); });
}

void Future::complete(const Values& values) {
    const FuturePtr self = shared_from_this();  // the callback may drop every other hold on it
    // Taken out before the call: a callback that sets a new one must not replace itself mid-call.
    const CompleteCallback callback = std::exchange(onComplete_, nullptr);
    const Values extra = std::exchange(completeExtra_, {});
    if (callback) callback(joined(values, extra));
    release();
}

void Future::sendProgress(const Progress& report) {
    currentProgress_ = report;
    // A report with current 0 is stored but not passed on; 3 of 4 reaches the callback as 0.75.
    if (!onProgress_ || !(report.current > 0)) return;
    // Copies, because the callback may replace or release the stored one while it runs.
    const ProgressCallback callback = onProgress_;
    const Values extra = progressExtra_;
    callback(report.current / report.total, extra);
}

void Future::release() {
    onComplete_ = nullptr;
    completeExtra_.clear();
    onProgress_ = nullptr;
    progressExtra_.clear();
}

FuturePtr Future::forEach(std::vector<FuturePtr> futures) {
    return GroupCompleter::create(std::move(futures))->future();
}

FuturePtr Future::delay(double seconds, std::shared_ptr<platform::AnimationClock> clock) {
    // The completer outlives this statement through its pending call; the caller holds only the
    // future.
    return DelayedCompleter::create(seconds, std::move(clock))->future();
}

FuturePtr Future::nextFrame() { return NextFrameCompleter::create()->future(); }

}  // namespace pindra
