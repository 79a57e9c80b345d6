#pragma once

#include "platform/animation/AnimationClock.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/input/PointerInput.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {

class Timer;

// The device kinds the runtime reports.
enum class DeviceKind { Ios, Android, Desktop, Web };
const char* deviceKindName(DeviceKind kind);
// Parses "ios", "android", "desktop" or "web"; false for anything else.
bool parseDeviceKind(const std::string& name, DeviceKind& out);

// Screen DPI used when the system reports none (desktop monitors in general).
inline constexpr double FALLBACK_DPI = 160.0;

struct RuntimeOptions {
    bool virtualTime = false;
    // Virtual time only: a frame's clock step is capped as in a real-time run (the replay of one).
    bool capLongFrames = false;
    std::uint64_t seed = 0;  // 0: seeded from the wall clock
    // The wall-clock time of the launch, in ms since 1970; 0: the system's now.
    double launchWallClockMs = 0;
    double frameRate = 60;
    DeviceKind deviceKind = DeviceKind::Desktop;
    double dpi = FALLBACK_DPI;
    int stageWidth = 540;
    int stageHeight = 960;
};

// Event types the runtime dispatches on itself.
namespace RuntimeEvent {
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* RESIZE = "resize";
// Cancelable: a listener calls preventDefault() to mark the press handled.
inline constexpr const char* BACK_KEY = "backKey";
inline constexpr const char* EXITING = "exiting";
}  // namespace RuntimeEvent

// What a real-time frame decided from how long things took, so that a replay decides the same. A
// field is set only where real time departed from the virtual rule: every elapsed interval of a
// fast timer ticks, and every result of off-thread work started before the frame is delivered.
struct FrameDecisions {
    std::optional<std::int64_t> fastTicks;     // fast-timer ticks the frame's budget allowed
    std::optional<std::int64_t> offThreadDone;  // off-thread results delivered at the frame's start
    bool operator==(const FrameDecisions&) const = default;
};

// The steps of one frame, run in this order by `runFrame`.
enum class FramePhase { EnterFrame, Input, Render };

// All time, randomness, timers, the frame and the lifecycle come from here; nothing above the
// platform reads the system clock. One runtime is current at a time: the newest that is alive
// (the running program's, or a test's own).
class Runtime : public EventDispatcher {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime() override;

    static Runtime& current();
    static bool hasCurrent();

    // Time. It moves between frames, never during one: in real time it is read from the system
    // clock by `beginRealTimeFrame`, in whole microseconds; virtual time moves when told.
    double msSinceLaunch() const;
    // The launch's wall-clock time plus the time since launch.
    double wallClockMs() const;
    double launchWallClockMs() const { return launchWallClockMs_; }
    bool isVirtualTime() const { return options_.virtualTime; }
    // Real time only: the frame about to run happens now.
    void beginRealTimeFrame();
    // The system's clock since launch, for pacing frames only: what the program does reads
    // `msSinceLaunch`.
    double systemMsSinceLaunch() const;

    // Uniform in [0, 1).
    double random();
    void seed(std::uint64_t seed);
    // The seed given last (the one chosen from the wall clock when none was).
    std::uint64_t seedInUse() const { return seed_; }

    // Frames.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    double frameIntervalMs() const { return 1000.0 / frameRate_; }
    std::uint64_t frameCount() const { return frameCount_; }
    AnimationClock& globalClock() { return *globalClock_; }
    std::shared_ptr<AnimationClock> globalClockPtr() { return globalClock_; }

    // A frame: due timers fire, the global clock advances by the time since the previous frame,
    // finished off-thread work is delivered, then the registered phases run (enter frame, input,
    // render).
    void runFrame();
    // Virtual time only: moves the time on by `ms` without running a frame.
    void advanceVirtualTime(double ms);
    // Virtual time only: moves the time on to `ms` since launch (a replay's frame); never back.
    void advanceVirtualTimeTo(double ms);
    // Virtual time only: runs frames at the frame interval until `ms` have passed.
    void runFor(double ms);
    using PhaseHandler = std::function<void(double elapsedSeconds)>;
    // Returns an id for removePhaseHandler.
    std::uint64_t addPhaseHandler(FramePhase phase, PhaseHandler handler);
    void removePhaseHandler(std::uint64_t id);

    // Calls `fn` at the start of the next frame, before timers (used for asynchronous completions).
    void callNextFrame(std::function<void()> fn);

    // Runs `work` on the worker pool and `done` on the main thread in a later frame, as its enter-
    // frame step begins: results are delivered in the order the work was started. In virtual time the
    // frame after the start delivers it, waiting for the work if need be, so every run is the
    // same; in real time a frame delivers what has finished, and a replay repeats that.
    void runOffThread(std::function<void()> work, std::function<void()> done);
    // What the last frame decided from real time (nothing in virtual time).
    const FrameDecisions& lastDecisions() const { return decisions_; }
    // A replay: the next frame decides as recorded.
    void followDecisions(const FrameDecisions& decisions) { replayed_ = decisions; }

    // Stage.
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    // Records the new size and dispatches "resize".
    void setStageSize(int width, int height);

    // Lifecycle.
    bool isActive() const { return active_; }
    void activate();
    void deactivate();
    // Dispatches "backKey"; true when a listener marked it handled.
    bool pressBackKey();
    void setKeepAwake(bool awake);
    bool keepAwake() const { return keepAwake_; }
    // Asks the frame loop to end after the current frame.
    void terminate();
    bool terminateRequested() const { return terminateRequested_; }

    // Pointer reports from the device (and from scripts), taken by the frame's input step.
    PointerQueue& pointers() { return pointers_; }

    // Device.
    DeviceKind deviceKind() const { return options_.deviceKind; }
    double screenDpi() const { return options_.dpi; }

    // Opens an http or https link in the system browser; anything else is refused and logged.
    // Returns whether the link was handed to the system.
    bool openLink(const std::string& url);
    // Replaces the system browser (tests, headless runs).
    void setLinkOpener(std::function<bool(const std::string&)> opener) { linkOpener_ = std::move(opener); }

private:
    friend class Timer;
    void schedule(const std::shared_ptr<Timer>& timer);
    void fireDueTimers();
    bool allowFastTick();
    void deliverOffThreadResults();
    double nowMs() const;

    struct ScheduledTimer {
        double dueMs;
        std::uint64_t order;
        std::uint64_t generation;
        std::weak_ptr<Timer> timer;
        std::shared_ptr<Timer> keepAlive;  // a running timer lives until it stops
    };
    struct OffThreadJob {
        std::future<void> finished;
        std::function<void()> done;
    };
    struct Phase {
        std::uint64_t id;
        FramePhase phase;
        PhaseHandler handler;
    };

    RuntimeOptions options_;
    double frameRate_;
    double virtualNowMs_ = 0;
    double realFrameMs_ = 0;
    std::int64_t realStartNs_;
    double launchWallClockMs_;
    std::uint64_t seed_ = 0;
    double lastFrameMs_ = 0;
    std::uint64_t frameCount_ = 0;
    std::mt19937_64 rng_;
    std::shared_ptr<AnimationClock> globalClock_;
    std::vector<ScheduledTimer> timers_;
    std::uint64_t timerOrder_ = 0;
    std::vector<Phase> phases_;
    std::uint64_t nextPhaseId_ = 1;
    std::vector<std::function<void()>> nextFrame_;
    std::deque<OffThreadJob> offThread_;
    FrameDecisions decisions_;
    std::optional<FrameDecisions> replayed_;
    double frameBeganSystemMs_ = 0;
    std::int64_t fastTicksThisFrame_ = 0;
    int stageWidth_;
    int stageHeight_;
    bool active_ = true;
    bool keepAwake_ = false;
    bool terminateRequested_ = false;
    std::function<bool(const std::string&)> linkOpener_;
    PointerQueue pointers_;
};

}  // namespace platform
