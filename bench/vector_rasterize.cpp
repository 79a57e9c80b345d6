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
        platform::Raster raster(width, height, platform::TRANSPARENT_WHITE);
        drawing->drawInto(raster, platform::Affine::scale(scale, scale), std::nullopt, true);
        benchmark::DoNotOptimize(raster.pixels.data());
    }
    state.counters["pixels"] = double(width) * height;
}

}  // namespace

// Texture scales 0.47 (a 360 × 640 stage) and 1 (design size).
BENCHMARK(rasterizeScene)->Arg(47)->Arg(100)->Unit(benchmark::kMillisecond);
