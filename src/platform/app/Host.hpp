#pragma once

#include "platform/app/Options.hpp"
#include "platform/app/Script.hpp"
#include "platform/app/WindowPlacement.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/render/HeadlessBackend.hpp"
#include "platform/render/RenderTarget.hpp"
#include "platform/replay/Replay.hpp"
#include "platform/trace/Trace.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace platform {

// The running program: SDL, the runtime, the render target and the display drawn into it, the
// stored records, the application files and the script, turned by one frame loop. In a headless
// run time is virtual and every frame advances exactly one frame interval, so the same script
// gives the same frames. Every script action is known before a script loads. Every input, from
// the device or a script, goes through one path, where a recording takes it and a replay puts
// its own in its place.
class Host {
public:
    explicit Host(const Options& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& current();
    static bool hasCurrent();

    Runtime& runtime() { return *runtime_; }
    RenderTarget& target() { return *target_; }
    // What is shown: the classic layer, and the GPU layer once a renderer is made.
    Display& display() { return *display_; }
    ScriptRunner& script() { return script_; }
    const Options& options() const { return options_; }

    // Background colour of a frame before anything is drawn on it.
    void setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) { clear_ = {r, g, b}; }

    // Loads the script (if any), then turns frames until the program is asked to end.
    // Returns the process exit code.
    int run();

private:
    void registerCoreActions();
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    void handleBackKey();
    void resizeStage(int width, int height);
    int pointerIdOfFinger(std::int64_t finger);
    void releasePointers();

    // Inputs, recording and replaying (HostReplay.cpp). Live input: recorded when recording,
    // ignored when replaying; applied otherwise.
    void deliver(const ReplayInput& input);
    void apply(const ReplayInput& input);
    void prepareReplay();
    void startRecording();
    void startTrace();
    // Moves the time to the frame about to run; false when a replay has run out of frames.
    bool moveTimeToNextFrame(bool first);
    void replayInputs();
    void recordFrame(double frameStartMs);
    // What the frame decided from real time goes with its line.
    void recordDecisions();
    void paceFrame(double frameStartMs);
    // Ends the recording; says when a replay stopped before its last frame.
    void finishRun();
    // The trace or the replay asked for could not be written: what follows would be lost.
    bool outputFailed() const { return (trace_ && trace_->failed()) || (recorder_ && recorder_->failed()); }
    // Headless frames are drawn without pixels unless a screenshot takes them (or every frame
    // is asked for): the backend that decides, and whether this frame draws pixels.
    std::shared_ptr<RenderBackend> makeBackend();
    void choosePixelsFor(double frameStartMs);
    bool drawsPixels() const { return !headlessFrames_ || headlessFrames_->rasterizing(); }
    // The window: where it opens (the remembered place, else fitted to the screen), its icon, the
    // stage following its pixels, full screen, and its place remembered when the program ends.
    void placeWindow(RenderTarget::Settings& settings);
    void setWindowIcon();
    void followWindowSize();
    void noteWindowPlace();
    void toggleFullScreen();
    void rememberWindow();
    // The mouse's report at a position in the window's points, in stage pixels.
    PointerEvent mouseEvent(PointerEvent::Kind kind, int x, int y) const;

    // SDL's video and events for the host's life; quit again however the construction ends.
    struct SdlSession {
        explicit SdlSession(bool headless);
        ~SdlSession();
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
    };

    Options options_;
    SdlSession sdl_;
    // Made before the runtime and gone after it: the trace takes the last lines, the replay's
    // folder outlives the last save.
    std::unique_ptr<TraceSession> trace_;
    std::unique_ptr<Replay> replay_;
    std::size_t replayedFrames_ = 0;
    // A replay's own data folder, removed with the host.
    struct RemovedFolder {
        std::filesystem::path path;
        ~RemovedFolder();
    } replayFolder_;
    std::unique_ptr<ReplayWriter> recorder_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<RenderTarget> target_;
    std::shared_ptr<HeadlessBackend> headlessFrames_;
    std::unique_ptr<Display> display_;
    ScriptRunner script_;
    std::vector<PointerEvent> nextFramePointers_;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger id, pointer id
    bool mouseDown_ = false;
    // The window's place when not full screen, and whether it is; none when it is not remembered.
    std::optional<WindowPlacement> window_;
    struct {
        std::uint8_t r, g, b;
    } clear_{0x35, 0x5E, 0x2B};
};

// The data folder: the given one, else the user's data folder for Waxmoor.
std::string findDataFolder(const std::string& given);
// The device kind SDL reports for this system.
DeviceKind systemDeviceKind();

}  // namespace platform
