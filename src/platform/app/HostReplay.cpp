/*
 * Records a run's inputs frame by frame and plays such a recording back through the same frame
 * loop. Recording hooks into deliver and the end of input gathering; replaying ignores live input
 * except quitting and applies the stored inputs directly. The count of replayed frames links the
 * steps: the time step reads the current entry, replayInputs consumes it, and pacing then looks at
 * the next one.
 */
#include "platform/app/Host.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/LocalStore.hpp"

#include <SDL.h>

#include <stdlib.h>

#include <stdexcept>

namespace platform {

namespace {

// Failure is ignored here because opening the file afterwards fails as well, and both callers turn
// that into an exception. A bare file name has no parent to make.
void makeParentFolder(const std::string& file) {
    const auto parent = std::filesystem::path(file).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

std::filesystem::path makeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "waxmoor-replay-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so pattern holds the real
    // path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot make a data folder for the replay");
    return pattern;
}

}  // namespace

Host::RemovedFolder::~RemovedFolder() {
    // The error code overload keeps a failed removal from throwing out of a destructor. An empty
    // path means no folder was made.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void Host::startTrace() {
    if (options_.traceFile.empty()) return;
    makeParentFolder(options_.traceFile);
    std::string error;
    trace_ = TraceSession::toFile(options_.traceFile, error);
    if (!trace_) throw std::runtime_error(error);
}

// The header replaces the matching command line options, so the runtime is later built as it was
// when recorded.
void Host::prepareReplay() {
    if (options_.replayFile.empty()) return;
    auto replay = std::make_unique<Replay>();
    std::string error;
    if (!loadReplay(options_.replayFile, *replay, error)) throw std::runtime_error(error);
    const ReplayHeader& header = replay->header;
    options_.platform = header.platform;
    options_.stageWidth = header.stageWidth;
    options_.stageHeight = header.stageHeight;
    options_.dpi = header.dpi;
    options_.fps = header.fps;
    options_.seed = header.seed;
    // The run reads and writes records of its own, never the player's.
    replayFolder_.path = makeScratchFolder();
    // The path is already stored in replayFolder_, so the folder is removed even if this throws
    // during construction.
    if (!writeStoredRecords(header.records, replayFolder_.path.string(), error)) throw std::runtime_error(error);
    options_.dataDir = replayFolder_.path.string();
    replay_ = std::move(replay);
}

// Values come from the runtime rather than the options, because the window may have changed the
// stage size. The stored records are read before the first frame can alter them.
void Host::startRecording() {
    if (options_.recordFile.empty()) return;
    ReplayHeader header;
    header.platform = runtime_->deviceKind();
    header.stageWidth = runtime_->stageWidth();
    header.stageHeight = runtime_->stageHeight();
    header.dpi = runtime_->screenDpi();
    header.fps = runtime_->frameRate();
    header.seed = runtime_->seedInUse();
    header.realTime = !runtime_->isVirtualTime();
    header.launchWallClockMs = runtime_->launchWallClockMs();
    header.records = readStoredRecords(LocalStore::current().folder().string());
    makeParentFolder(options_.recordFile);
    std::string error;
    recorder_ = ReplayWriter::create(options_.recordFile, header, error);
    if (!recorder_) throw std::runtime_error(error);
}

// Stored inputs of a replay go straight to apply, so this filter does not stop them.
void Host::deliver(const ReplayInput& input) {
    // A replay's inputs are its own; closing its window still ends it.
    if (replay_ && input.kind != ReplayInput::Kind::Quit) return;
    if (recorder_) recorder_->addInput(input);
    apply(input);
}

void Host::apply(const ReplayInput& input) {
    switch (input.kind) {
        case ReplayInput::Kind::Pointer: runtime_->pointers().push(input.pointer); break;
        case ReplayInput::Kind::BackKey: handleBackKey(); break;
        case ReplayInput::Kind::Activate: runtime_->activate(); break;
        case ReplayInput::Kind::Deactivate: runtime_->deactivate(); break;
        case ReplayInput::Kind::Resize:
            // A replay in a window shows the recorded size; the window's own event is ignored.
            if (replay_ && target_->window() != nullptr)
                SDL_SetWindowSize(target_->window(), input.width, input.height);
            // Done at once rather than on the window's event, so the recorded size holds for this
            // very frame.
            resizeStage(input.width, input.height);
            break;
        case ReplayInput::Kind::ContextLoss: display_->loseContext(); break;
        case ReplayInput::Kind::Quit: runtime_->terminate(); break;
    }
}

bool Host::moveTimeToNextFrame(bool first) {
    if (replay_) {
        if (replayedFrames_ >= replay_->frames.size()) {
            // Carries the clock to the recorded end, so the run finishes at the same time as the
            // original.
            runtime_->advanceVirtualTimeTo(replay_->endMs);
            return false;
        }
        runtime_->advanceVirtualTimeTo(replay_->frames[replayedFrames_].ms);
    } else if (!runtime_->isVirtualTime()) {
        runtime_->beginRealTimeFrame();
    } else if (!first) {
        // The first virtual frame keeps the starting time. From 0 with an interval of 20 ms,
        // frames start at 0, 20 and 40.
        runtime_->advanceVirtualTime(runtime_->frameIntervalMs());
    }
    return true;
}

void Host::replayInputs() {
    if (!replay_) return;
    // The index is in range because moveTimeToNextFrame returned true for this turn. Call this
    // once per frame, as it also moves the count on.
    const ReplayFrame& frame = replay_->frames[replayedFrames_];
    for (const auto& input : frame.inputs) apply(input);
    runtime_->followDecisions(frame.decisions);
    ++replayedFrames_;
}

void Host::recordFrame(double frameStartMs) {
    if (recorder_) recorder_->writeFrame(frameStartMs);
}

void Host::recordDecisions() {
    // Taken after the frame has run, since that is when the decisions are made.
    if (recorder_) recorder_->setDecisions(runtime_->lastDecisions());
}

void Host::paceFrame(double frameStartMs) {
    if (options_.headless) return;
    double nextFrameMs = frameStartMs + runtime_->frameIntervalMs();
    // A replay in a window keeps the pace it was recorded at.
    if (replay_) {
        // After the last frame there is no next time to wait for.
        if (replayedFrames_ >= replay_->frames.size()) return;
        nextFrameMs = replay_->frames[replayedFrames_].ms;
    }
    // Only the rest of the interval is waited: a frame started at 100 with 20 ms per frame, now at
    // 113, waits 7. A late frame gives a negative value and must not reach the unsigned cast.
    const double wait = nextFrameMs - runtime_->systemMsSinceLaunch();
    if (wait >= 1) SDL_Delay(static_cast<Uint32>(wait));
}

void Host::finishRun() {
    if (recorder_) recorder_->finish(runtime_->msSinceLaunch());
    // The count equals the size after a full replay, so only an early end, such as closing the
    // window, is reported.
    if (replay_ && replayedFrames_ < replay_->frames.size())
        logWarn("The replay ended at frame " + std::to_string(replayedFrames_) + " of " +
                std::to_string(replay_->frames.size()));
}

}  // namespace platform
