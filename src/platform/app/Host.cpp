/*
 * Builds the running program in a fixed order and turns its frame loop until an end is requested.
 * Each turn moves the time, gathers input from the device, a replay and the script, runs the
 * runtime's frame, then takes captures, presents and waits. Device events and scripted input
 * become ReplayInput values handed to deliver, while a replay's own inputs are applied directly.
 * Pointer ids are shared state: the mouse is 0, and fingers get small numbers kept until they lift
 * or are released.
 */
#include "platform/app/Host.hpp"

#include "platform/core/CurrentStack.hpp"
#include "platform/core/Log.hpp"
#include "platform/display/TreeDump.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/render/SdlBackend.hpp"
#include "platform/storage/LocalStore.hpp"

#include "Version.hpp"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

namespace {

// Needs SDL's video already started, which holds because sdl_ is constructed before the Host
// constructor's body. A failed query or a reported zero gives the fallback.
double systemDpi() {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return FALLBACK_DPI;
}

// Must see the options after prepareReplay has changed them, or a replay would run with the
// command line's stage, seed and frame rate.
RuntimeOptions runtimeOptionsFrom(const Options& options) {
    RuntimeOptions r;
    r.virtualTime = options.headless;
    r.seed = options.seed;
    r.frameRate = options.fps;
    r.deviceKind = options.platform.value_or(systemDeviceKind());
    // A given value wins. Without one, a headless run takes the constant, so its result does not
    // depend on the screen of the machine.
    r.dpi = options.dpi.value_or(options.headless ? FALLBACK_DPI : systemDpi());
    r.stageWidth = options.stageWidth;
    r.stageHeight = options.stageHeight;
    return r;
}

// Touch ids a script may use: the mouse is 0, fingers count up from 1.
constexpr long long MAX_POINTER_ID = 99;

}  // namespace

DeviceKind systemDeviceKind() {
    const std::string name = SDL_GetPlatform();
    if (name == "iOS") return DeviceKind::Ios;
    if (name == "Android") return DeviceKind::Android;
    if (name == "Emscripten") return DeviceKind::Web;
    return DeviceKind::Desktop;
}

std::string findDataFolder(const std::string& given) {
    if (!given.empty()) return given;
    // SDL allocates this string, so it is copied into folder and then released with SDL_free.
    char* pref = SDL_GetPrefPath("", "waxmoor");
    if (pref == nullptr) {
        logWarn(std::string("No user data folder (") + SDL_GetError() + "), keeping records in ./data");
        return "data";
    }
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

Host::SdlSession::SdlSession(bool headless) {
    // SDL falls back on drawing into nothing when no display answers; unless asked for, that is
    // no window at all.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Worked out before the environment is changed below, since that can invalidate the pointer
    // SDL_getenv returned.
    const bool driverChosen = asked != nullptr && *asked != '\0';
    if (headless) {
        // The last argument of 1 overwrites what the user has set, so a headless run never opens a
        // real window or sound device.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Fingers and the mouse arrive separately; neither is to be echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The window belongs to the game's menu entry (unless the user names another class).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", build_settings::APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", build_settings::APP_ID, 0);
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const std::string reason = started ? "" : SDL_GetError();
    const std::string driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = driver == "offscreen" || driver == "dummy";
    // An invisible driver is accepted only when asked for: "offscreen" picked by SDL itself is
    // refused, while the same name set in SDL_VIDEODRIVER passes.
    if (started && (headless || driverChosen || !invisible)) return;
    // The destructor does not run for a constructor that throws, so SDL is shut down here. The
    // error text was already copied into reason.
    SDL_Quit();  // what did start
    if (headless) throw std::runtime_error("Cannot start SDL: " + reason);
    throw std::runtime_error("No display to open a window on: neither X11 nor Wayland answers" +
                             (reason.empty() ? std::string() : " (" + reason + ")") +
                             "; run with --headless to play without one");
}

Host::SdlSession::~SdlSession() { SDL_Quit(); }

// The order of steps matters. The replay rewrites options_, so it is prepared before the runtime
// options, data folder and window settings are taken from them. The runtime and target exist
// before the display that is built on them. If any step throws, the members made so far are
// destroyed but the destructor's body is not run.
Host::Host(const Options& options) : options_(options), sdl_(options.headless) {
    startTrace();
    prepareReplay();
    RuntimeOptions runtimeOptions = runtimeOptionsFrom(options_);
    if (replay_) {
        // A replay takes its frame times from the recording, so it runs on virtual time even when
        // it has a window.
        runtimeOptions.virtualTime = true;
        runtimeOptions.capLongFrames = replay_->header.realTime;
        runtimeOptions.launchWallClockMs = replay_->header.launchWallClockMs;
    }
    AppFiles::setCurrent(options_.assetsDir.empty() ? std::filesystem::path("assets") : std::filesystem::path(options_.assetsDir));
    LocalStore::setCurrent(findDataFolder(options_.dataDir));
    RenderTarget::Settings settings;
    settings.headless = options_.headless;
    settings.width = options_.stageWidth;
    settings.height = options_.stageHeight;
    // A replay keeps its recorded stage; only a live window takes its remembered place.
    if (!options_.headless && !replay_) placeWindow(settings);
    runtime_ = std::make_unique<Runtime>(runtimeOptions);
    target_ = std::make_unique<RenderTarget>(settings);
    // The window may have come out at another size than the one requested, so the stage takes the
    // target's actual size.
    if (target_->window() != nullptr && !replay_) {
        runtime_->setStageSize(target_->width(), target_->height());
        setWindowIcon();
    }

    // The frame is cleared before the display draws it.
    runtime_->addPhaseHandler(FramePhase::Render, [this](double) {
        // Skipped on a headless frame without pixels; choosePixelsFor has settled that before the
        // frame runs.
        if (drawsPixels()) target_->clear(clear_.r, clear_.g, clear_.b);
    });
    display_ = std::make_unique<Display>(*runtime_, makeBackend());
    registerCoreActions();
    // Comes after the stage size is final, because the recording's header copies it from the
    // runtime.
    startRecording();
    // Entered last, so a construction that fails leaves no pointer to a dead host on the stack.
    CurrentStack<Host>::enter(this);
}

// The members go in reverse order: the display, the target, the runtime, then SDL.
Host::~Host() {
    // Done while the window still exists, since the members are destroyed only after this body
    // ends.
    rememberWindow();
    CurrentStack<Host>::leave(this);
}

// Throws when no host is entered; code that may run outside the program asks hasCurrent first.
Host& Host::current() {
    Host* host = CurrentStack<Host>::current();
    if (host == nullptr) throw std::logic_error("The program is not running");
    return *host;
}

bool Host::hasCurrent() { return CurrentStack<Host>::current() != nullptr; }

// With a window, or when all frames are to be rasterized, the pixel backend is used directly and
// headlessFrames_ stays null, which drawsPixels takes as drawing every frame. Otherwise the
// wrapper is shared between the host, which switches it, and the display, which draws through it.
std::shared_ptr<RenderBackend> Host::makeBackend() {
    auto pixels = std::make_shared<SdlBackend>(*target_);
    if (!options_.headless || options_.rasterizeAll) return pixels;
    headlessFrames_ = std::make_shared<HeadlessBackend>(std::move(pixels));
    return headlessFrames_;
}

// Asks ahead whether a screenshot is due, because the choice has to be made before rendering while
// the action itself runs after it. It must get the same frame start as the later script run.
void Host::choosePixelsFor(double frameStartMs) {
    if (headlessFrames_) headlessFrames_->setRasterizing(script_.isDue("screenshot", frameStartMs));
}

// Input actions run at frame start, so the frame that follows reacts to them. Captures run after
// rendering, so they see that frame's result.
void Host::registerCoreActions() {
    using When = ScriptRunner::When;
    const ScriptArg x = ScriptArg::number("X"), y = ScriptArg::number("Y");
    const ScriptArg id = ScriptArg::wholeNumber("ID", 0, MAX_POINTER_ID);
    // Makes one handler for each pointer kind. The kind is captured by value because the handler
    // outlives this call.
    auto pointer = [this](PointerEvent::Kind kind) {
        return [this, kind](const ScriptAction& a) {
            deliver(ReplayInput::of(PointerEvent{kind, static_cast<int>(a.number(0)), static_cast<float>(a.number(1)),
                                                 static_cast<float>(a.number(2))}));
        };
    };
    script_.registerAction("tap", When::FrameStart, {x, y}, [this](const ScriptAction& a) {
        const auto px = static_cast<float>(a.number(0)), py = static_cast<float>(a.number(1));
        deliver(ReplayInput::of(PointerEvent{PointerEvent::Kind::Down, 0, px, py}));
        // The release waits for the next frame's pollEvents, so a tap is held for one frame:
        // pressed in frame 10, it is released in frame 11.
        nextFramePointers_.push_back({PointerEvent::Kind::Up, 0, px, py});
    });
    script_.registerAction("down", When::FrameStart, {id, x, y}, pointer(PointerEvent::Kind::Down));
    script_.registerAction("move", When::FrameStart, {id, x, y}, pointer(PointerEvent::Kind::Move));
    script_.registerAction("up", When::FrameStart, {id, x, y}, pointer(PointerEvent::Kind::Up));
    script_.registerAction("key", When::FrameStart, {ScriptArg::oneOf("KEY", {"back"})},
                           [this](const ScriptAction&) { deliver(ReplayInput::of(ReplayInput::Kind::BackKey)); });
    script_.registerAction("deactivate", When::FrameStart, {},
                           [this](const ScriptAction&) { deliver(ReplayInput::of(ReplayInput::Kind::Deactivate)); });
    script_.registerAction("activate", When::FrameStart, {},
                           [this](const ScriptAction&) { deliver(ReplayInput::of(ReplayInput::Kind::Activate)); });
    script_.registerAction("context-loss", When::FrameStart, {},
                           [this](const ScriptAction&) { deliver(ReplayInput::of(ReplayInput::Kind::ContextLoss)); });
    const ScriptArg side = ScriptArg::wholeNumber("SIDE", 1, MAX_STAGE_SIDE);
    script_.registerAction("resize", When::FrameStart, {side, side}, [this](const ScriptAction& a) {
        const int w = static_cast<int>(a.number(0)), h = static_cast<int>(a.number(1));
        if (target_->window() != nullptr) {
            SDL_SetWindowSize(target_->window(), w, h);  // the window event follows
        } else {
            // Without a window no size event would follow, so the resize is delivered here.
            deliver(ReplayInput::resize(w, h));
        }
    });
    // A capture that cannot be written ends the run: what the script was for did not happen.
    script_.registerAction("screenshot", When::AfterRender, {ScriptArg::file("FILE", ".png")},
                           [this](const ScriptAction& a) {
                               std::string error;
                               // The exception leaves through the frame loop and makes run return
                               // 1.
                               if (!target_->saveScreenshot(a.args[0], error)) throw std::runtime_error(error);
                           });
    script_.registerAction("dump-tree", When::AfterRender, {ScriptArg::file("FILE")}, [this](const ScriptAction& a) {
        std::string error;
        if (!writeTreeDump(*display_, a.args[0], error)) throw std::runtime_error(error);
    });
    script_.registerAction("quit", When::FrameStart, {},
                           [this](const ScriptAction&) { deliver(ReplayInput::of(ReplayInput::Kind::Quit)); });
}

void Host::resizeStage(int width, int height) {
    // Target and stage change together, so what is drawn and what is laid out agree on the size.
    target_->resize(width, height);
    runtime_->setStageSize(width, height);
}

// The device kind is the runtime's, which an option or a replay can set, so a desktop run with the
// Android kind also ends on an unhandled back key.
void Host::handleBackKey() {
    const bool handled = runtime_->pressBackKey();
    // Unhandled, the back key leaves the application, as on the devices that have one.
    if (!handled && runtime_->deviceKind() == DeviceKind::Android) runtime_->terminate();
}

// Gives a finger its existing pointer id, or the lowest free one from 1 upwards. With 1 and 3 in
// use a new finger gets 2. Zero is never given out, as it belongs to the mouse.
int Host::pointerIdOfFinger(std::int64_t finger) {
    for (const auto& [id, pointer] : fingers_)
        if (id == finger) return pointer;
    int pointer = 1;
    for (bool taken = true; taken; ++pointer) {
        taken = false;
        for (const auto& entry : fingers_) taken = taken || entry.second == pointer;
        // Leaves before the loop's increment, so pointer still holds the free number.
        if (!taken) break;
    }
    fingers_.emplace_back(finger, pointer);
    return pointer;
}

// Called before Deactivate is delivered, so the cancels arrive first. Pointers pressed by a script
// are recorded in neither fingers_ nor mouseDown_ and are left alone.
void Host::releasePointers() {
    // A touch whose end the device never reports is ended here, so none stays down.
    for (const auto& entry : fingers_)
        deliver(ReplayInput::of(PointerEvent{PointerEvent::Kind::Cancel, entry.second, 0, 0}));
    fingers_.clear();
    if (mouseDown_) deliver(ReplayInput::of(PointerEvent{PointerEvent::Kind::Cancel, 0, 0, 0}));
    // Later motion then counts as hovering until the button is pressed again.
    mouseDown_ = false;
}

// Translates SDL events into the program's own inputs. Window moves and the full screen toggle are
// handled here directly and do not pass through deliver.
void Host::handleEvent(const SDL_Event& event) {
    auto pointers = [this](PointerEvent p) { deliver(ReplayInput::of(p)); };
    using Kind = ReplayInput::Kind;
    switch (event.type) {
        case SDL_QUIT: deliver(ReplayInput::of(Kind::Quit)); break;
        case SDL_APP_WILLENTERBACKGROUND:
            releasePointers();
            deliver(ReplayInput::of(Kind::Deactivate));
            break;
        case SDL_APP_DIDENTERFOREGROUND: deliver(ReplayInput::of(Kind::Activate)); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: followWindowSize(); break;
                case SDL_WINDOWEVENT_MOVED: noteWindowPlace(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    releasePointers();
                    deliver(ReplayInput::of(Kind::Deactivate));
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: deliver(ReplayInput::of(Kind::Activate)); break;
                default: break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET: deliver(ReplayInput::of(Kind::ContextLoss)); break;
        case SDL_KEYDOWN:
            // A held key sends repeats; only the first press counts, so holding Escape goes back
            // once.
            if (event.key.repeat != 0) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                deliver(ReplayInput::of(Kind::BackKey));
            if (isFullScreenToggle(event.key.keysym.sym, event.key.keysym.mod)) toggleFullScreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are dropped, since the finger events
            // already report them. Only the left button acts as a pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            pointers(mouseEvent(PointerEvent::Kind::Down, event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            pointers(mouseEvent(PointerEvent::Kind::Up, event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports motion with or without a button, so mouseDown_ decides between a drag
            // and a hover.
            pointers(mouseEvent(mouseDown_ ? PointerEvent::Kind::Move : PointerEvent::Kind::Hover, event.motion.x,
                                event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.25 on a target 800 wide is
            // pixel 200.
            const float x = event.tfinger.x * float(target_->width());
            const float y = event.tfinger.y * float(target_->height());
            const int id = pointerIdOfFinger(event.tfinger.fingerId);
            const auto kind = event.type == SDL_FINGERDOWN   ? PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP   ? PointerEvent::Kind::Up
                                                             : PointerEvent::Kind::Move;
            pointers({kind, id, x, y});
            // Forgotten only after the release is delivered, so that release carries the same id
            // as the press. The number is then free for another finger.
            if (kind == PointerEvent::Kind::Up)
                std::erase_if(fingers_, [&](const auto& e) { return e.first == event.tfinger.fingerId; });
            break;
        }
        default: break;
    }
}

void Host::pollEvents() {
    // Queued releases go first, so with taps in two successive frames the first is lifted before
    // the second presses.
    for (const auto& p : nextFramePointers_) deliver(ReplayInput::of(p));
    nextFramePointers_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleEvent(event);
}

// Returns 2 when the script cannot be read, parsed or loaded, before any frame runs; 1 when a
// frame throws or an output file fails; and 0 otherwise.
int Host::run() {
    if (!options_.scriptFile.empty()) {
        std::error_code ignored;
        std::ifstream in(options_.scriptFile);
        // On some systems a directory opens as a stream without an error, so it is ruled out
        // separately.
        if (!in || std::filesystem::is_directory(options_.scriptFile, ignored)) {
            logError("Cannot read the script \"" + options_.scriptFile + "\"");
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::vector<ScriptAction> actions;
        std::string error;
        if (!parseScript(text.str(), actions, error) || !script_.load(std::move(actions), error)) {
            logError(options_.scriptFile + ": " + error);
            return 2;
        }
    }
    bool firstFrame = true;
    try {
        while (!runtime_->terminateRequested()) {
            // Time moves first, so all input and script actions of this turn share one frame
            // start.
            if (!moveTimeToNextFrame(firstFrame)) break;
            firstFrame = false;
            const double frameStart = runtime_->msSinceLaunch();
            // The small margin lets a frame at the limit run despite rounding: with a limit of
            // 1000, a start of 1000.0000001 still runs and 1001 does not.
            if (options_.quitAfterMs && frameStart > *options_.quitAfterMs + 1e-6) break;
            pollEvents();
            replayInputs();
            script_.run(ScriptRunner::When::FrameStart, frameStart);
            // Written once the inputs are gathered, so they belong to this frame. It precedes the
            // termination check, so a quit delivered in this turn is recorded too.
            recordFrame(frameStart);
            if (runtime_->terminateRequested()) break;
            choosePixelsFor(frameStart);
            runtime_->runFrame();
            recordDecisions();
            // Captures come before present, because SDL does not promise the back buffer's
            // contents afterwards.
            script_.run(ScriptRunner::When::AfterRender, frameStart);
            if (drawsPixels()) target_->present();
            if (outputFailed()) break;
            paceFrame(frameStart);
        }
    } catch (const std::exception& e) {
        // The recording is closed on this path too, so the frames up to the failure are kept.
        finishRun();
        logError(e.what());
        return 1;
    }
    finishRun();
    return outputFailed() ? 1 : 0;
}

}  // namespace platform
