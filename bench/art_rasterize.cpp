// Rasterising every drawing of the art catalogue with librsvg, at the design scale and at the
// texture scale of a 360 × 640 phone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "game/textures/ArtCatalogue.hpp"

namespace {

// One parsed drawing with its size from the catalogue. The struct has no destructor and copies
// share the same handle, so the reference is given back by hand, once per entry, at the end of
// rasterizeAll.
struct LoadedDrawing {
    RsvgHandle* handle;
    double width;
    double height;
};

std::vector<LoadedDrawing> loadAll() {
    std::vector<LoadedDrawing> drawings;
    for (const game::ArtEntry& entry : game::ArtCatalogue::all()) {
        std::filesystem::path file = std::filesystem::path(WAXMOOR_ASSETS_DIR) / entry.path();
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), nullptr);
        // A drawing that cannot be loaded is left out without an error, so the "drawings" counter
        // tells how many were really drawn.
        if (handle != nullptr) {
            drawings.push_back({handle, entry.width, entry.height});
        }
    }
    return drawings;
}

void rasterizeAll(benchmark::State& state, double scale) {
    // Loaded before the timed loop, so reading and parsing the files is not measured, only
    // rendering.
    std::vector<LoadedDrawing> drawings = loadAll();
    long long pixels = 0;
    for (auto _ : state) {
        for (const LoadedDrawing& drawing : drawings) {
            // Rounded up so that no part of a column is cut off: a width of 101 at scale 0.47 is
            // 47.47, which gives 48 pixels.
            int width = static_cast<int>(std::ceil(drawing.width * scale));
            int height = static_cast<int>(std::ceil(drawing.height * scale));
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            cairo_t* cr = cairo_create(surface);
            // The viewport keeps the unrounded size, so rounding the surface up does not stretch
            // the drawing.
            RsvgRectangle viewport{0, 0, drawing.width * scale, drawing.height * scale};
            rsvg_handle_render_document(drawing.handle, cr, &viewport, nullptr);
            cairo_destroy(cr);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
            cairo_surface_destroy(surface);
            // Widened before the multiplication, so that the product is not computed in int.
            pixels += static_cast<long long>(width) * height;
        }
    }
    state.counters["drawings"] = static_cast<double>(drawings.size());
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
    for (const LoadedDrawing& drawing : drawings) {
        g_object_unref(drawing.handle);
    }
}

void BM_RasterizeAllAtDesignScale(benchmark::State& state) { rasterizeAll(state, 1.0); }
void BM_RasterizeAllAtPhoneScale(benchmark::State& state) { rasterizeAll(state, 0.47); }

BENCHMARK(BM_RasterizeAllAtDesignScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterizeAllAtPhoneScale)->Unit(benchmark::kMillisecond);

}  // namespace
