#pragma once

// What the loading benchmarks share: a stage of a given size with the game's real bundles, a real
// renderer (SDL's software renderer on an offscreen image) and frames paced as a window paces them.
#include "game/textures/ArtCatalogue.hpp"
#include "game/textures/GameTextures.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/async/Future.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/render/RenderTarget.hpp"
#include "platform/render/SdlBackend.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bench {

inline double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Minor page faults of the calling thread (RUSAGE_THREAD) or of the whole process so far: memory
// the kernel had to hand over, zeroed, on first touch.
inline double minorFaults(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_minflt);
}

// CPU time of the calling thread: what a frame cost the main thread, whoever else ran on its core.
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline double steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct StageSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline const std::vector<StageSize>& stageSizes() {
    static const std::vector<StageSize> sizes{{360, 640}, {768, 1360}, {1080, 1920}, {1440, 2560}};
    return sizes;
}

// One bundle set a state loads: its name, its bundles, and the catalogue's bundles behind them.
struct BundleSet {
    std::string name;
    std::vector<game::ArtBundle> art;
    std::vector<std::shared_ptr<pindra::TextureBundle>> make() const {
        std::vector<std::shared_ptr<pindra::TextureBundle>> bundles;
        for (game::ArtBundle bundle : art) {
            if (bundle == game::ArtBundle::Menu) bundles.push_back(std::make_shared<game::MenuTextures>());
            if (bundle == game::ArtBundle::Common) bundles.push_back(std::make_shared<game::CommonTextures>());
            if (bundle == game::ArtBundle::Game) bundles.push_back(std::make_shared<game::GameTextures>());
        }
        return bundles;
    }
};
inline const std::vector<BundleSet>& bundleSets() {
    using game::ArtBundle;
    static const std::vector<BundleSet> sets{{"menu", {ArtBundle::Menu}},
                                             {"common", {ArtBundle::Common}},
                                             {"game", {ArtBundle::Game}},
                                             {"gameState", {ArtBundle::Game, ArtBundle::Common}}};
    return sets;
}

// A real-time runtime with a display on SDL's software renderer and a started framework. One
// at a time: the newest runtime is the current one.
class Rig {
public:
    explicit Rig(StageSize size)
        : size_(size),
          runtime_(platform::RuntimeOptions{.stageWidth = size.width, .stageHeight = size.height}),
          target_({.headless = true, .width = size.width, .height = size.height}),
          display_(runtime_, std::make_shared<platform::SdlBackend>(target_)),
          core_(nullptr) {
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
        core_.setLayoutContext(768, 1360);
        bool started = false;
        core_.start()->then([&] { started = true; });
        while (!started) frame();
    }

    // The rig of that size, made when another was in use.
    static Rig& of(StageSize size) {
        static std::unique_ptr<Rig> rig;
        if (!rig || rig->size_.width != size.width || rig->size_.height != size.height) {
            rig.reset();
            rig = std::make_unique<Rig>(size);
        }
        return *rig;
    }

    // One frame as a window runs it, paced to the frame rate: its ms on the main thread, in wall
    // time and in the thread's CPU time.
    struct Frame {
        double wallMs = 0, cpuMs = 0;
    };
    Frame frame() {
        const double start = steadyMs(), cpu = threadCpuMs();
        runtime_.beginRealTimeFrame();
        runtime_.runFrame();
        target_.present();
        const Frame spent{steadyMs() - start, threadCpuMs() - cpu};
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
            std::max(0.0, runtime_.frameIntervalMs() - spent.wallMs)));
        return spent;
    }

    struct Load {
        double wallMs = 0, cpuMs = 0, longestFrameMs = 0, longestFrameCpuMs = 0, faults = 0;
        int frames = 0;
    };
    // Unloads the bundles, then loads them all at once and runs frames until every one is done.
    Load load(const std::vector<std::shared_ptr<pindra::TextureBundle>>& bundles) {
        for (const auto& bundle : bundles) bundle->unload();
        Load result;
        const double wall = steadyMs(), cpu = processCpuMs(), faults = minorFaults(RUSAGE_SELF);
        auto pending = std::make_shared<std::size_t>(bundles.size());
        for (const auto& bundle : bundles) bundle->load()->then([pending] { --*pending; });
        while (*pending > 0) {
            const Frame spent = frame();
            result.longestFrameMs = std::max(result.longestFrameMs, spent.wallMs);
            result.longestFrameCpuMs = std::max(result.longestFrameCpuMs, spent.cpuMs);
            ++result.frames;
        }
        result.wallMs = steadyMs() - wall;
        result.cpuMs = processCpuMs() - cpu;
        result.faults = minorFaults(RUSAGE_SELF) - faults;
        return result;
    }

private:
    StageSize size_;
    platform::Runtime runtime_;
    platform::RenderTarget target_;
    platform::Display display_;
    pindra::Pindra core_;
};

}  // namespace bench
