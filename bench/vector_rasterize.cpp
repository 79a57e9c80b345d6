#include "platform/files/AppFiles.hpp"
#include "platform/vector/VectorDrawing.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A full-screen scene of the kind the game draws: gradients, hills, a honeycomb, grass, blossoms
// and bugs.
std::shared_ptr<platform::VectorDrawing> scene() {
    static const auto drawing = [] {
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR "/../tests/platform/fixtures");
        return platform::VectorDrawing::load("vector_scene.svg");
    }();
    return drawing;
}

// Drawn as the loaders draw: into a premultiplied canvas in place, then turned straight.
void rasterizeScene(benchmark::State& state) {
    const double scale = double(state.range(0)) / 100;
    const auto drawing = scene();
    if (!drawing->ok()) {
        state.SkipWithError("the scene cannot be read");
        return;
    }
    const int width = int(std::ceil(drawing->designWidth() * scale));
    const int height = int(std::ceil(drawing->designHeight() * scale));
    for (auto _ : state) {
        platform::Raster raster = platform::blankPremultiplied(width, height);
        drawing->drawInto(raster, platform::Affine::scale(scale, scale), std::nullopt, true);
        platform::toStraightAlpha(raster, platform::TRANSPARENT_WHITE);
        benchmark::DoNotOptimize(raster.pixels.data());
    }
    state.counters["pixels"] = double(width) * height;
}

// The game's backgrounds at texture scale 1 as a 9:16 stage crops them: a 765 × 1360 window
// drawn at x = -1.5 (argument 150) or at a whole pixel, -2 (argument 200).
void BM_BackgroundAtOffset(benchmark::State& state, const char* file) {
    platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
    const auto drawing = platform::VectorDrawing::load(file);
    const double offset = -double(state.range(0)) / 100;
    for (auto _ : state) {
        platform::Raster raster = platform::blankPremultiplied(768, 1360);
        drawing->drawInto(raster, platform::Affine::translate(offset, 0), platform::RectF{0, 0, 765, 1360}, true);
        benchmark::DoNotOptimize(raster.pixels.data());
    }
}

}  // namespace

// Texture scales 0.47 (a 360 × 640 stage) and 1 (design size).
BENCHMARK(rasterizeScene)->Arg(47)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackgroundAtOffset, MenuBackground, "textures/MenuBackground.svg")
    ->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackgroundAtOffset, GameBackground, "textures/GameBackground.svg")
    ->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
