// Launch to a usable menu: the whole game, headless, from the host's first frame until the menu
// screen is in the tree, fully shown and touchable, with no splash left above it. Counters: virtual_ms (the game's own time,
// the splash included) and wall_ms (how long the run took).
#include "game/boot/GameBoot.hpp"

#include "platform/app/Host.hpp"
#include "platform/core/ClassName.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

namespace {

// Searches depth first and gives up a whole branch at the first object that is hidden or not fully
// opaque. The menu is therefore found only when every object above it is shown too: a parent still
// fading in at alpha 0.9 hides it from the search. Once a MenuView is reached its own touchable()
// is the answer for that branch, and its children are not looked at.
bool menuUsable(const platform::DisplayObject& object) {
    if (!object.visible() || object.alpha() < 1) return false;
    if (platform::className(object) == "MenuView") return object.touchable();
    const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object);
    if (!container) return false;
    for (std::size_t i = 0; i < container->numChildren(); ++i)
        if (menuUsable(*container->getChildAt(i))) return true;
    return false;
}

// Whether a splash still covers the screen from the classic layer.
bool splashShown(const platform::DisplayObject& object) {
    const std::string name = platform::className(object);
    // The length is tested first because size() - 6 is unsigned and would wrap round for a shorter
    // name. Unlike menuUsable, this ignores visibility and alpha: a splash counts for as long as
    // it is in the tree.
    if (name.size() >= 6 && name.compare(name.size() - 6, 6, "Splash") == 0) return true;
    const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object);
    if (!container) return false;
    for (std::size_t i = 0; i < container->numChildren(); ++i)
        if (splashShown(*container->getChildAt(i))) return true;
    return false;
}

void BM_BootToMenu(benchmark::State& state, int width, int height) {
    // The process id keeps two runs going on at once out of each other's folder.
    const auto data = std::filesystem::temp_directory_path() / ("waxmoor_bench_boot_" + std::to_string(::getpid()));
    double virtualMs = 0, wallMs = 0;
    for (auto _ : state) {
        // Emptied before each launch, so nothing saved by the previous iteration is there for the
        // next one.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::Options options;
        options.headless = true;
        options.stageWidth = width;
        options.stageHeight = height;
        options.stageGiven = true;
        options.dataDir = data.string();
        options.assetsDir = WAXMOOR_ASSETS_DIR;
        options.quitAfterMs = 20000;
        // Taken before the host is built, so wall_ms includes setting up the host.
        const auto start = std::chrono::steady_clock::now();
        platform::Host host(options);
        platform::Runtime& runtime = host.runtime();
        // The check runs inside the game's own frames, so it has to be added before runWaxmoor
        // takes over. It captures this iteration's locals by reference, and the host is built anew
        // for each iteration.
        runtime.addPhaseHandler(platform::FramePhase::Render, [&](double) {
            const auto& renderer = host.display().renderer();
            if (!renderer || !renderer->root() || !menuUsable(*renderer->root())) return;
            // The classic layer is searched apart from the renderer's root, since a menu that is
            // ready there can still have a splash over it.
            if (splashShown(host.display().classicLayer())) return;
            virtualMs += runtime.msSinceLaunch();
            wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            runtime.terminate();
        });
        game::runWaxmoor(host);
    }
    std::filesystem::remove_all(data);
    // The sums become a mean per launch: 3000 and 3200 ms over two iterations give 3100.
    state.counters["virtual_ms"] = virtualMs / double(state.iterations());
    state.counters["wall_ms"] = wallMs / double(state.iterations());
}
// The initialiser of this constant registers one benchmark per stage size before main runs; the
// value itself carries nothing.
const bool registered = [] {
    for (auto [width, height] : {std::pair{360, 640}, std::pair{1440, 2560}})
        benchmark::RegisterBenchmark(("BM_BootToMenu/" + std::to_string(width) + "x" + std::to_string(height)).c_str(),
                                     BM_BootToMenu, width, height)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
