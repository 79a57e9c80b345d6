// The busy game frame: wave 40 of the automatic player at its highest skill, with the field full of
// enemies, pollen over the blossoms and the power ring charged. At the start the player plays that
// game headless and records it: it plays to wave 40's spawning and then puts the game down, so that
// the enemies of the wave fill the field and every blossom blooms. The recording is then run back,
// and from the moment below every frame is measured.
//
// BM_BusyFrame: the CPU time of each frame, from its timers to the last batch handed to SDL's
// renderer (the clocks, "enterFrame", the touches, walking the display tree, batching and
// submitting). Its counter `batches` is the frame's batch count, `drawing_ms_per_frame` the part
// of the time spent drawing (from the display tree to the last batch submitted), and
// `drawing_over_direct` that part over the direct submission of the same frames' lists.
// BM_BusyFrameDirectGeometry: the same frames' vertex lists handed straight to
// SDL_RenderGeometryRaw, in the same order and clips: what submitting alone costs.
//
// Both submit to one renderer, SDL's software renderer on a window of the dummy video driver. Like
// a GPU's renderer it queues the triangles it is handed and draws them when the frame is
// presented, which is not counted. (The offscreen image of a headless run has a renderer that
// draws each batch at once, so its submitting would be its rasterising.) Presenting runs through
// the whole frame's pixels and leaves little of anything else in the caches, so the two are
// measured alternately, frame by frame in the one run: each game frame is presented, then its
// lists are submitted straight from storage laid out like the painter's (one reused vertex and
// index list per batch) and presented again. Each of the two thus starts after a present, on the
// same renderer with the same warm-up, and a change of the host's speed during the run moves both.
// The lists are copied into that storage after the game frame's time is taken, from the painter,
// which keeps them as handed over until the next frame begins: the game frame's time holds the
// drawing and its own submitting, and no clock is read inside it.
#include "game/boot/GameBoot.hpp"
#include "game/qa/PlayOnHost.hpp"

#include "platform/app/Host.hpp"
#include "platform/render/SdlHandles.hpp"
#include "platform/services/Services.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;

constexpr int STAGE_WIDTH = 540, STAGE_HEIGHT = 960;
// The player's game on this seed reaches wave 40's spawning 1215.5 s after launch.
constexpr const char* SEED = "5";
constexpr double PLAYER_LEAVES_MS = 1216000;
constexpr double MEASURED_FROM_MS = 1226000;
constexpr std::size_t MEASURED_FRAMES = 300;
// Frames submitted and presented before the measured ones, not counted: the renderer's queue has
// grown and its stand-in textures are made by then.
constexpr int WARM_UP_FRAMES = 30;
constexpr double FRAME_MS = 1000.0 / 60;
// A player who knows the game: no first-start language question and no help overlays.
constexpr const char* RETURNING_PLAYER =
    R"({"locale":"en","help1Showed":true,"help2Showed":true,"help3Showed":true,"help4Showed":true,)"
    R"("help5Showed":true,"help6Showed":true,"help7Showed":true})";

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Frame {
    double cpuMs = 0;
    double drawingMs = 0;  // of which drawing: walking the tree, batching and submitting
    double directMs = 0;   // submitting the same lists straight
    int batches = 0;
};

// A renderer that queues, on a hidden window of the video driver SDL runs with (a headless run's
// "dummy"), with stand-ins for the game's textures: what a texture holds costs nothing when its
// triangles are queued.
class QueueingRenderer {
public:
    QueueingRenderer() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window_.reset(SDL_CreateWindow("busy frame", 0, 0, STAGE_WIDTH, STAGE_HEIGHT, SDL_WINDOW_HIDDEN));
        if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) throw std::runtime_error(std::string("Cannot make a renderer: ") + SDL_GetError());
    }

    void submit(TextureHandle handle, BlendMode mode, const std::optional<ClipRect>& clip,
                const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
        if (clip != clip_) {
            clip_ = clip;
            const SDL_Rect rect = clip ? SDL_Rect{clip->x, clip->y, clip->width, clip->height} : SDL_Rect{};
            SDL_RenderSetClipRect(renderer_.get(), clip ? &rect : nullptr);
        }
        const SDL_BlendMode blend = mode == BlendMode::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_Texture* texture = handle != 0 ? textureFor(handle) : nullptr;
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
        }
        constexpr int stride = sizeof(Vertex);
        const Vertex& first = vertices.front();
        SDL_RenderGeometryRaw(renderer_.get(), texture, &first.x, stride, reinterpret_cast<const SDL_Color*>(&first.color),
                              stride, &first.uv.u, stride, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int));
    }
    // Ends a frame: what was queued is drawn.
    void present() {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_RenderPresent(renderer_.get());
    }
private:
    SDL_Texture* textureFor(TextureHandle handle) {
        auto& texture = textures_[handle];
        if (!texture)
            texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64));
        return texture.get();
    }

    WindowPtr window_;
    RendererPtr renderer_;
    std::map<TextureHandle, SdlTexturePtr> textures_;
    std::optional<ClipRect> clip_;
};

// The batches of the frame being measured, as the painter handed them over: their lists hold
// until the next frame begins.
using HandedBatches = std::vector<Painter::SubmittedBatch>;

// The batches of the frame being measured, copied from those handed over, to be submitted again
// straight. Each batch's lists are reused from frame to frame, as the painter's are.
class KeptBatches {
public:
    void keep(const HandedBatches& handed) {
        count_ = 0;
        for (const Painter::SubmittedBatch& batch : handed) {
            if (count_ == batches_.size()) batches_.emplace_back();
            Kept& kept = batches_[count_++];
            kept.texture = batch.texture;
            kept.blend = batch.blend;
            kept.clip = batch.clip;
            kept.vertices.assign(batch.vertices.begin(), batch.vertices.end());
            kept.indices.assign(batch.indices.begin(), batch.indices.end());
        }
    }
    void submitTo(QueueingRenderer& renderer) const {
        for (std::size_t i = 0; i < count_; ++i) {
            const Kept& kept = batches_[i];
            renderer.submit(kept.texture, kept.blend, kept.clip, kept.vertices, kept.indices);
        }
    }

private:
    struct Kept {
        TextureHandle texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::optional<ClipRect> clip;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Kept> batches_;
    std::size_t count_ = 0;
};

// A folder of its own under the system's temporary folder, removed with it.
struct Scratch {
    fs::path path = fs::temp_directory_path() / ("waxmoor-busy-frame-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(path); }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

using Player = std::unique_ptr<game::qa::AutoPlayer>;

// Runs the game as the program does, with `prepare` called on the host (and the automatic player,
// when asked for) before the first frame.
void runGame(std::vector<std::string> args, const std::function<void(Host&, Player&)>& prepare) {
    args.insert(args.end(), {"--headless", "--assets", WAXMOOR_ASSETS_DIR});
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) throw std::runtime_error(error);
    Host host(options);
    Services::setCurrent(Services::forHost(host, ""));
    Player player = options.autoplay ? game::qa::playOnHost(host, game::qa::Skill::ofLevel(*options.autoplay)) : nullptr;
    prepare(host, player);
    if (game::runWaxmoor(host) != 0) throw std::runtime_error("the game ended with an error");
}

void loadScript(Host& host, std::vector<ScriptAction> actions) {
    std::string error;
    if (!host.script().load(std::move(actions), error)) throw std::runtime_error(error);
}

void recordBusyGame(const Scratch& scratch, const fs::path& replay) {
    const fs::path data = scratch.path / "data";
    fs::create_directories(data);
    std::ofstream(data / "Waxmoor.json") << RETURNING_PLAYER;
    const double end = MEASURED_FROM_MS + static_cast<double>(MEASURED_FRAMES + 2) * FRAME_MS;
    runGame({"--stage", std::to_string(STAGE_WIDTH) + "x" + std::to_string(STAGE_HEIGHT), "--seed", SEED,
             "--autoplay", "5", "--data-dir", data.string(), "--record", replay.string(), "--quit-after",
             std::to_string(end)},
            [](Host& host, Player& player) {
                host.script().registerAction("bench-player-leaves", ScriptRunner::When::FrameStart, {},
                                             [&player](const ScriptAction&) { player.reset(); });
                loadScript(host, {{PLAYER_LEAVES_MS, "bench-player-leaves", {}, 1}});
            });
}

// Runs the recording back and measures its frames from MEASURED_FROM_MS on. Their batches are
// handed to a queueing renderer as the game draws them; their lists are kept for the direct
// submission after the frame's time is taken.
std::vector<Frame> measureFrames(const fs::path& replay) {
    std::vector<Frame> frames;
    std::unique_ptr<QueueingRenderer> submitted;
    HandedBatches handed;
    KeptBatches kept;
    bool measuring = false;
    int ended = 0;
    double begin = 0, drawingFrom = 0;
    Frame frame;
    runGame({"--replay", replay.string()}, [&](Host& host, Player&) {
        using When = ScriptRunner::When;
        Painter& painter = host.display().painter();
        submitted = std::make_unique<QueueingRenderer>();
        host.script().registerAction("bench-begin", When::FrameStart, {}, [&](const ScriptAction&) {
            frame = {};
            handed.clear();
            measuring = true;
            begin = threadCpuMs();
        });
        host.script().registerAction("bench-end", When::AfterRender, {}, [&, &painter = painter](const ScriptAction&) {
            frame.cpuMs = threadCpuMs() - begin;
            frame.batches = painter.batchesLastFrame();
            measuring = false;
            kept.keep(handed);
            submitted->present();
            const double direct = threadCpuMs();
            kept.submitTo(*submitted);
            frame.directMs = threadCpuMs() - direct;
            submitted->present();
            if (++ended > WARM_UP_FRAMES) frames.push_back(frame);
            if (frames.size() == MEASURED_FRAMES) submitted.reset();  // before SDL ends with the run
        });
        // Registered after the display's own steps: the end of the touches is the start of drawing.
        host.runtime().addPhaseHandler(FramePhase::Input, [&](double) { drawingFrom = threadCpuMs(); });
        host.runtime().addPhaseHandler(FramePhase::Render, [&](double) {
            if (measuring) frame.drawingMs = threadCpuMs() - drawingFrom;
        });
        painter.setBatchListener([&](const Painter::SubmittedBatch& batch) {
            if (!measuring) return;
            submitted->submit(batch.texture, batch.blend, batch.clip, batch.vertices, batch.indices);
            handed.push_back(batch);
        });
        std::vector<ScriptAction> actions;
        for (int i = -WARM_UP_FRAMES; i < static_cast<int>(MEASURED_FRAMES); ++i) {
            const double at = MEASURED_FROM_MS + i * FRAME_MS - FRAME_MS / 2;
            const int order = 2 * (i + WARM_UP_FRAMES);
            actions.push_back({at, "bench-begin", {}, order + 1});
            actions.push_back({at, "bench-end", {}, order + 2});
        }
        // BUSY_FRAME_PROBE=PATH writes PATH.png and PATH.json: the frame before the measured ones.
        if (const char* probe = std::getenv("BUSY_FRAME_PROBE")) {
            const double at = MEASURED_FROM_MS - FRAME_MS - FRAME_MS / 2;
            actions.push_back({at, "screenshot", {std::string(probe) + ".png"}, 0});
            actions.push_back({at, "dump-tree", {std::string(probe) + ".json"}, 0});
        }
        loadScript(host, std::move(actions));
    });
    return frames;
}

// Made once for both benchmarks. BUSY_FRAME_REPLAY=FILE runs that recording back, recording it
// there first when there is none: two builds measured on one file measure the same frames (when
// they load alike: a replay's touches land in the frames they were made in). A fresh recording is
// made again when its game ended early: the player's choices are not the same in every run.
const std::vector<Frame>& busyFrames() {
    static const std::vector<Frame> frames = [] {
        constexpr int TRIES = 3;
        const Scratch scratch;
        const char* kept = std::getenv("BUSY_FRAME_REPLAY");
        const fs::path replay = kept != nullptr ? fs::path(kept) : scratch.path / "busy.replay";
        std::vector<Frame> measured;
        for (int tries = 0; tries < (kept != nullptr ? 1 : TRIES) && measured.size() != MEASURED_FRAMES;
             ++tries) {
            fs::remove(scratch.path / "busy.replay");
            if (!fs::exists(replay)) recordBusyGame(scratch, replay);
            measured = measureFrames(replay);
        }
        return measured;
    }();
    return frames;
}

bool ready(benchmark::State& state, const std::vector<Frame>& frames) {
    if (frames.size() == MEASURED_FRAMES) return true;
    state.SkipWithError("the recorded game ended before its busy frames");
    return false;
}

void BM_BusyFrame(benchmark::State& state) {
    const auto& frames = busyFrames();
    if (!ready(state, frames)) return;
    double cpuMs = 0, drawingMs = 0, directMs = 0, batches = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Frame& frame = frames[next++ % frames.size()];
        cpuMs += frame.cpuMs;
        drawingMs += frame.drawingMs;
        directMs += frame.directMs;
        batches += frame.batches;
        state.SetIterationTime(frame.cpuMs / 1000);
    }
    const auto count = static_cast<double>(state.iterations());
    state.counters["batches"] = batches / count;
    state.counters["cpu_ms_per_frame"] = cpuMs / count;
    state.counters["drawing_ms_per_frame"] = drawingMs / count;
    state.counters["drawing_over_direct"] = directMs > 0 ? drawingMs / directMs : 0;
}
BENCHMARK(BM_BusyFrame)->UseManualTime()->Iterations(static_cast<benchmark::IterationCount>(MEASURED_FRAMES))->Unit(benchmark::kMicrosecond);

void BM_BusyFrameDirectGeometry(benchmark::State& state) {
    const auto& frames = busyFrames();
    if (!ready(state, frames)) return;
    double cpuMs = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Frame& frame = frames[next++ % frames.size()];
        cpuMs += frame.directMs;
        state.SetIterationTime(frame.directMs / 1000);
    }
    state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyFrameDirectGeometry)->UseManualTime()->Iterations(static_cast<benchmark::IterationCount>(MEASURED_FRAMES))->Unit(benchmark::kMicrosecond);

}  // namespace
