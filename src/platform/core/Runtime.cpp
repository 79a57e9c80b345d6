/*
 * Drives a program frame by frame from a clock that is moved between frames. The caller first
 * moves the time, with beginRealTimeFrame or an advance call, then calls runFrame, which runs
 * deferred calls, fires due timers, advances the animation clock, delivers off-thread results and
 * runs the phase handlers. In real time the steady clock also limits how many fast ticks and
 * deliveries fit in a frame. Counts that were cut short are kept in decisions_, and
 * followDecisions hands them to another run's next frame so that it cuts at the same points.
 */
#include "platform/core/Runtime.hpp"

#include "platform/core/CurrentStack.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/PixelAllocator.hpp"
#include "platform/core/Timer.hpp"
#include "platform/core/WorkerPool.hpp"
#include "platform/trace/Trace.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform {

namespace {
// Absorbs rounding in summed frame intervals: three steps of 1000/60 ms may land a hair below 50,
// and a 50 ms timer must still tick in that frame.
constexpr double TIME_EPSILON_MS = 1e-6;
// A long stall (a debugger, a suspended laptop) must not fast-forward the game.
constexpr double MAX_REAL_FRAME_SECONDS = 1.0;
// The share of a real-time frame that fast timers and off-thread deliveries may take; the first
// of each always runs.
constexpr double FRAME_BUDGET = 0.5;

double systemWallClockMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

// Steady, so a change of the system's date or time cannot make a frame's time jump or run
// backwards.
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool systemOpenLink(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

// Whether a real-time frame that began at that system time has spent its budget.
bool overFrameBudget(const Runtime& runtime, double frameBeganSystemMs) {
    // At 60 frames per second the interval is 16.67 ms, so the budget ends 8.33 ms after the frame
    // began. Deferred calls and ordinary timers use it up too.
    return runtime.systemMsSinceLaunch() - frameBeganSystemMs >= FRAME_BUDGET * runtime.frameIntervalMs();
}
}  // namespace

const char* deviceKindName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Ios: return "ios";
        case DeviceKind::Android: return "android";
        case DeviceKind::Desktop: return "desktop";
        case DeviceKind::Web: return "web";
    }
    return "desktop";
}

bool parseDeviceKind(const std::string& name, DeviceKind& out) {
    // Compares with deviceKindName, so both directions share one spelling. The match is exact, and
    // `out` keeps its value when nothing matches.
    for (DeviceKind kind : {DeviceKind::Ios, DeviceKind::Android, DeviceKind::Desktop, DeviceKind::Web}) {
        if (name == deviceKindName(kind)) {
            out = kind;
            return true;
        }
    }
    return false;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      frameRate_(options.frameRate > 0 ? options.frameRate : 60),
      realStartNs_(steadyNs()),
      launchWallClockMs_(options.launchWallClockMs != 0 ? options.launchWallClockMs : systemWallClockMs()),
      globalClock_(std::make_shared<AnimationClock>()),
      stageWidth_(options.stageWidth),
      stageHeight_(options.stageHeight),
      linkOpener_(systemOpenLink) {
    keepPixelBuffersInTheHeap();
    // Needs launchWallClockMs_ to be set already: with no seed given, the same launch time gives
    // the same random sequence.
    seed(options.seed != 0 ? options.seed : static_cast<std::uint64_t>(launchWallClockMs_));
    CurrentStack<Runtime>::enter(this);
}

Runtime::~Runtime() {
    // Off-thread work may still use what its owners handed it.
    for (auto& job : offThread_) job.finished.wait();
    // Timers hold themselves alive through the schedule; break that before the runtime goes.
    timers_.clear();
    CurrentStack<Runtime>::leave(this);
}

Runtime& Runtime::current() {
    Runtime* runtime = CurrentStack<Runtime>::current();
    if (runtime == nullptr) throw std::logic_error("No runtime is running");
    return *runtime;
}

bool Runtime::hasCurrent() { return CurrentStack<Runtime>::current() != nullptr; }

double Runtime::nowMs() const { return options_.virtualTime ? virtualNowMs_ : realFrameMs_; }

double Runtime::msSinceLaunch() const { return nowMs(); }

double Runtime::wallClockMs() const { return launchWallClockMs_ + nowMs(); }

double Runtime::systemMsSinceLaunch() const { return static_cast<double>(steadyNs() - realStartNs_) / 1e6; }

void Runtime::beginRealTimeFrame() {
    if (options_.virtualTime) throw std::logic_error("beginRealTimeFrame needs real time");
    // Whole microseconds: a recording writes them exactly, so its replay sees the same times.
    realFrameMs_ = static_cast<double>((steadyNs() - realStartNs_) / 1000) / 1000.0;
}

double Runtime::random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

void Runtime::seed(std::uint64_t value) {
    seed_ = value;
    rng_.seed(value);
}

void Runtime::setFrameRate(double fps) {
    // Written as a negation so that NaN is refused along with zero and negative rates;
    // frameIntervalMs divides by this value.
    if (!(fps > 0)) {
        logWarn("Ignoring a frame rate of " + std::to_string(fps));
        return;
    }
    frameRate_ = fps;
}

void Runtime::schedule(const std::shared_ptr<Timer>& timer) {
    // The entry keeps the timer's generation as it is now. A later stop or restart raises the
    // timer's own, which makes this entry stale without searching the list for it.
    timers_.push_back({timer->dueMs_, timerOrder_++, timer->generation_, timer, timer});
}

void Runtime::fireDueTimers() {
    const double now = nowMs() + TIME_EPSILON_MS;
    fastTicksThisFrame_ = 0;
    // A fast timer is due again after its tick while intervals remain: fire rounds until none is.
    for (;;) {
        // Due entries move to a list of their own because a tick may schedule timers, and that
        // grows timers_ while the round is still running.
        std::vector<ScheduledTimer> due;
        auto keep = std::partition(timers_.begin(), timers_.end(), [&](const ScheduledTimer& s) {
            auto timer = s.timer.lock();
            if (!timer || !timer->running_ || timer->generation_ != s.generation) return false;
            return s.dueMs > now;
        });
        // Behind `keep` lie both due and stale entries; the stale ones are dropped here.
        for (auto it = keep; it != timers_.end(); ++it) {
            auto timer = it->timer.lock();
            if (timer && timer->running_ && timer->generation_ == it->generation) due.push_back(std::move(*it));
        }
        timers_.erase(keep, timers_.end());
        if (due.empty()) return;
        // The partition does not preserve order, so ties on the due time are settled by the order
        // of scheduling.
        std::sort(due.begin(), due.end(), [](const ScheduledTimer& a, const ScheduledTimer& b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
        });
        for (auto& entry : due) {
            Timer& timer = *entry.keepAlive;
            // An earlier timer of this frame may have stopped or restarted this one.
            if (!timer.running_ || timer.generation_ != entry.generation) continue;
            if (timer.fast_ && !allowFastTick()) {
                timer.dropMissedTicks(now);
                continue;
            }
            timer.fire(now);
        }
    }
}

// Decides one tick, with a count shared by all fast timers. A recorded count of 3 allows three
// ticks and refuses the rest; without one, real time refuses once the budget is spent, though not
// the first tick, and virtual time allows every tick.
bool Runtime::allowFastTick() {
    if (replayed_ && replayed_->fastTicks) {
        if (fastTicksThisFrame_ >= *replayed_->fastTicks) return false;
    } else if (!options_.virtualTime && fastTicksThisFrame_ > 0 && overFrameBudget(*this, frameBeganSystemMs_)) {
        decisions_.fastTicks = fastTicksThisFrame_;
        return false;
    }
    ++fastTicksThisFrame_;
    return true;
}

void Runtime::runOffThread(std::function<void()> work, std::function<void()> done) {
    // What the work holds (a parsed drawing, its pixels) is let go of on the worker as it ends,
    // not with the finished task on the main thread.
    auto task = std::make_shared<std::packaged_task<void()>>([work = std::move(work)]() mutable {
        const std::function<void()> running = std::move(work);
        running();
    });
    // Queued in starting order, which is also the order of delivery. An exception thrown by the
    // work is held in the future until deliverOffThreadResults asks for it.
    offThread_.push_back({task->get_future(), std::move(done)});
    // The shared pointer makes this closure copyable, which a packaged task by itself is not.
    WorkerPool::shared().submit([task] { (*task)(); });
}

void Runtime::deliverOffThreadResults() {
    // Work started by a delivery waits for the next frame.
    const std::size_t started = offThread_.size();
    std::size_t count = started;
    if (replayed_ && replayed_->offThreadDone) count = std::min(count, std::size_t(*replayed_->offThreadDone));
    // False in virtual time and when a recorded count is followed: the loop then takes exactly
    // `count` jobs and blocks in get() on any that is unfinished.
    const bool realTime = !options_.virtualTime && !(replayed_ && replayed_->offThreadDone);
    std::size_t delivered = 0;
    for (; delivered < count; ++delivered) {
        // In real time: what has finished, while the frame's budget lasts (the first always).
        if (realTime && (offThread_.front().finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
                         (delivered > 0 && overFrameBudget(*this, frameBeganSystemMs_))))
            break;
        // Taken off the queue before `done` runs, since `done` may start more work and so change
        // the queue.
        OffThreadJob job = std::move(offThread_.front());
        offThread_.pop_front();
        try {
            job.finished.get();
        } catch (const std::exception& e) {
            // Its owner still hears of the end, with whatever the work left behind.
            logError(std::string("Work off the main thread failed: ") + e.what());
        }
        if (job.done) job.done();
    }
    // With three jobs started and only the first and third finished, one is delivered and 1 is
    // recorded: the third may not overtake the second. Nothing is recorded when all were
    // delivered.
    if (realTime && delivered < started) decisions_.offThreadDone = std::int64_t(delivered);
}

void Runtime::runFrame() {
    frameBeganSystemMs_ = systemMsSinceLaunch();
    decisions_ = {};
    // Moved out first, so a call that asks for another one gets it in the next frame instead of
    // extending this loop.
    auto calls = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& fn : calls) fn();

    fireDueTimers();

    const double now = nowMs();
    double elapsedSeconds = (now - lastFrameMs_) / 1000.0;
    // After a stall of 5 s the animation clock and the handlers see 1 s. The other 4 s are lost to
    // them, because lastFrameMs_ still moves to `now`; timers have already seen the full time.
    if (!options_.virtualTime || options_.capLongFrames)
        elapsedSeconds = std::min(elapsedSeconds, MAX_REAL_FRAME_SECONDS);
    lastFrameMs_ = now;
    ++frameCount_;
    globalClock_->advanceTime(elapsedSeconds);
    for (FramePhase phase : {FramePhase::EnterFrame, FramePhase::Input, FramePhase::Render}) {
        // Handlers may add or remove handlers; run those present when the phase began.
        std::vector<std::uint64_t> ids;
        for (const auto& p : phases_)
            if (p.phase == phase) ids.push_back(p.id);
        if (phase == FramePhase::EnterFrame) {
            // Where a next-frame completion runs, so what follows from a result keeps its frame.
            deliverOffThreadResults();
            // Recorded decisions hold for one frame. Fast ticks and deliveries, their two users,
            // are both done by now.
            replayed_.reset();
        }
        for (std::uint64_t id : ids) {
            // Looked up again by id because a delivery or an earlier handler may have removed it.
            auto it = std::find_if(phases_.begin(), phases_.end(), [&](const Phase& p) { return p.id == id; });
            if (it == phases_.end()) continue;
            // A copy, because the handler may add or remove handlers, itself included, which can
            // move or destroy the stored one.
            auto handler = it->handler;
            handler(elapsedSeconds);
        }
    }
}

void Runtime::advanceVirtualTime(double ms) {
    if (!options_.virtualTime) throw std::logic_error("advanceVirtualTime needs virtual time");
    if (ms > 0) virtualNowMs_ += ms;
}

void Runtime::advanceVirtualTimeTo(double ms) {
    if (!options_.virtualTime) throw std::logic_error("advanceVirtualTimeTo needs virtual time");
    if (ms > virtualNowMs_) virtualNowMs_ = ms;
}

void Runtime::runFor(double ms) {
    const double end = nowMs() + ms;
    // Runs whole frames only: at 60 fps, 40 ms gives two frames and stops at 33.33 ms. The
    // tolerance lets 100 ms give its six frames despite rounding.
    while (nowMs() + frameIntervalMs() <= end + TIME_EPSILON_MS) {
        advanceVirtualTime(frameIntervalMs());
        runFrame();
    }
}

std::uint64_t Runtime::addPhaseHandler(FramePhase phase, PhaseHandler handler) {
    const std::uint64_t id = nextPhaseId_++;
    phases_.push_back({id, phase, std::move(handler)});
    return id;
}

void Runtime::removePhaseHandler(std::uint64_t id) {
    std::erase_if(phases_, [&](const Phase& p) { return p.id == id; });
}

void Runtime::callNextFrame(std::function<void()> fn) { nextFrame_.push_back(std::move(fn)); }

void Runtime::setStageSize(int width, int height) {
    stageWidth_ = width;
    stageHeight_ = height;
    dispatchEventWith(RuntimeEvent::RESIZE);
}

void Runtime::activate() {
    if (active_) return;
    // Set before the dispatch, so listeners read the new state and a nested call returns at once.
    active_ = true;
    dispatchEventWith(RuntimeEvent::ACTIVATE);
}

void Runtime::deactivate() {
    if (!active_) return;
    active_ = false;
    dispatchEventWith(RuntimeEvent::DEACTIVATE);
}

bool Runtime::pressBackKey() {
    Event event(RuntimeEvent::BACK_KEY);
    // dispatchEvent returns false once a listener has prevented the default, hence the negation.
    return !dispatchEvent(event);
}

void Runtime::setKeepAwake(bool awake) {
    keepAwake_ = awake;
    // Without SDL's video subsystem, as in a headless run, the wish is only remembered.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Runtime::terminate() {
    if (!terminateRequested_) dispatchEventWith(RuntimeEvent::EXITING);
    terminateRequested_ = true;
}

bool Runtime::openLink(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        logWarn("Refusing to open a link that is not http or https: \"" + url + "\"");
        return false;
    }
    trace::emit("linkOpened", [&](TraceLine& line) { line.add("url", url); });
    if (!linkOpener_(url)) {
        logWarn("Could not open link \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
