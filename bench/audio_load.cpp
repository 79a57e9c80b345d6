// Loading the game's sounds as the game does, on a real-time runtime whose frames are paced at
// 60 a second, with the installed sound files:
// - BM_MusicLoad: the game's whole audio bundle (the built-in menu music and every effect pool);
//   longest_frame_ms is the longest main-thread slice of the load (one frame's own work, the
//   wait for the next frame left out), frames the frames it took.
// - BM_EffectPools: every effect pool of the game, registered as the game registers them;
//   decodes is the number of sound-file decodes one load makes, ms the CPU time of one load over
//   every thread of the process.
#include "game/sounds/GameSoundBundle.hpp"

#include "pindra/Pindra.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/sound/Sound.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A started asset framework on a real-time runtime, over the game's installed files.
class RealTimeFramework {
public:
    RealTimeFramework() : runtime_(platform::RuntimeOptions{.virtualTime = false}), core_(nullptr) {
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
        core_.setLayoutContext(768, 1360);
        bool started = false;
        core_.start()->then([&started] { started = true; });
        while (!started) runFrame();
    }

    // Waits for the frame's moment, runs it, and gives its own duration in ms.
    double runFrame() {
        const auto due = lastFrame_ + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(due);
        lastFrame_ = Clock::now();
        runtime_.beginRealTimeFrame();
        runtime_.runFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - lastFrame_).count();
    }

    struct Load {
        int frames = 0;
        double longestFrameMs = 0;
    };
    // Loads the bundle from nothing and runs frames until its future completes.
    Load load(pindra::AudioBundle& bundle) {
        bundle.unload();
        bool done = false;
        Load load;
        bundle.load()->then([&done] { done = true; });
        while (!done) {
            load.longestFrameMs = std::max(load.longestFrameMs, runFrame());
            ++load.frames;
        }
        return load;
    }

private:
    platform::Runtime runtime_;
    pindra::Pindra core_;
    Clock::time_point lastFrame_ = Clock::now();
};

RealTimeFramework& framework() {
    static RealTimeFramework instance;
    return instance;
}

// The game's effects without its music, each with the game's pool size.
class GameEffects : public pindra::AudioBundle {
protected:
    void regAudio() const override {
        for (const auto& effect : game::GameSoundBundle::EFFECTS) regSFX(effect.id, effect.file, effect.pool);
    }
};

void BM_MusicLoad(benchmark::State& state) {
    RealTimeFramework& frames = framework();
    game::GameSoundBundle sounds;
    double longest = 0;
    int frameCount = 0;
    for (auto _ : state) {
        const auto load = frames.load(sounds);
        longest = std::max(longest, load.longestFrameMs);
        frameCount += load.frames;
    }
    sounds.unload();
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = benchmark::Counter(frameCount, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MusicLoad)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_EffectPools(benchmark::State& state) {
    RealTimeFramework& frames = framework();
    GameEffects effects;
    const auto decodesBefore = platform::Sound::decodeCount();
    double cpuMs = 0, longest = 0;
    for (auto _ : state) {
        const double cpuBefore = processCpuMs();
        const auto load = frames.load(effects);
        cpuMs += processCpuMs() - cpuBefore;
        longest = std::max(longest, load.longestFrameMs);
    }
    effects.unload();
    state.counters["decodes"] = benchmark::Counter(double(platform::Sound::decodeCount() - decodesBefore),
                                                   benchmark::Counter::kAvgIterations);
    state.counters["ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_EffectPools)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
