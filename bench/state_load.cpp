// Loading the game's texture states (menu, common, game, and the game state's game + common) at
// four stage sizes, uploads to SDL's software renderer included, frames paced at 60 fps as in a
// window; beside rasterising the same drawings with librsvg alone, one after another.
//
// Counters: wall_ms and cpu_ms (the whole process, worker threads included) of one load, frames
// it took, longest_frame_ms (main thread), librsvg_cpu_ms of the same drawings, ratio = cpu_ms ÷
// librsvg_cpu_ms.
#include "support/TextureLoading.hpp"

#include "platform/textures/Texture.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

double textureScaleOf(bench::StageSize size) {
    return std::min(1.0, std::max(size.width / 768.0, size.height / 1360.0));
}

// Every drawing of the set parsed and rendered by librsvg into a surface of its own; CPU ms.
double librsvgAloneMs(const bench::BundleSet& set, double scale) {
    std::vector<const game::ArtEntry*> drawings;
    for (game::ArtBundle bundle : set.art) {
        for (const game::ArtEntry* entry : game::ArtCatalogue::atlasMembers(bundle)) drawings.push_back(entry);
        if (const game::ArtEntry* single = game::ArtCatalogue::singleTexture(bundle)) drawings.push_back(single);
    }
    const double start = bench::processCpuMs();
    for (const game::ArtEntry* entry : drawings) {
        std::ifstream in(std::filesystem::path(WAXMOOR_ASSETS_DIR) / entry->path(), std::ios::binary);
        const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
        if (!handle) continue;
        const double w = entry->width * scale, h = entry->height * scale;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(w)), int(std::ceil(h)));
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, w, h};
        rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    return bench::processCpuMs() - start;
}

void BM_StateLoad(benchmark::State& state, const bench::BundleSet& set, bench::StageSize size) {
    bench::Rig& rig = bench::Rig::of(size);
    const auto bundles = set.make();
    rig.load(bundles);  // the first load also reads the descriptors and makes the objects
    bench::Rig::Load total;
    for (auto _ : state) {
        const bench::Rig::Load load = rig.load(bundles);
        total.wallMs += load.wallMs;
        total.cpuMs += load.cpuMs;
        total.frames += load.frames;
        total.longestFrameMs = std::max(total.longestFrameMs, load.longestFrameMs);
    }
    const double n = double(state.iterations());
    const double librsvg = std::min(librsvgAloneMs(set, textureScaleOf(size)), librsvgAloneMs(set, textureScaleOf(size)));
    state.counters["wall_ms"] = total.wallMs / n;
    state.counters["cpu_ms"] = total.cpuMs / n;
    state.counters["frames"] = total.frames / n;
    state.counters["longest_frame_ms"] = total.longestFrameMs;
    state.counters["librsvg_cpu_ms"] = librsvg;
    state.counters["ratio"] = total.cpuMs / n / librsvg;
}

// What the main thread does with one finished raster, which its worker has turned straight:
// upload it into a new texture of the renderer (which also finds its white texel). The common
// atlas at texture scale 1 is 1508 × 888, a background 768 × 1360. Counter upload_ms.
void BM_Upload(benchmark::State& state) {
    bench::Rig::of({768, 1360});
    const int width = int(state.range(0)), height = int(state.range(1));
    platform::Raster raster = platform::blankPremultiplied(width, height);
    for (int i = 0; i < width * height; ++i) raster.pixels[std::size_t(i)] = i % 7 == 0 ? 0 : 0xC0806040u;
    platform::toStraightAlpha(raster, platform::TRANSPARENT_WHITE);
    double total = 0;
    for (auto _ : state) {
        const double start = bench::steadyMs();
        auto texture = platform::ConcreteTexture::fromPixels(platform::pixelsOf(raster));
        total += bench::steadyMs() - start;
        benchmark::DoNotOptimize(texture);
    }
    state.counters["upload_ms"] = total / double(state.iterations());
}
BENCHMARK(BM_Upload)->Args({1508, 888})->Args({768, 1360})->Unit(benchmark::kMillisecond)->UseRealTime();

const bool registered = [] {
    for (const bench::StageSize& size : bench::stageSizes())
        for (const bench::BundleSet& set : bench::bundleSets())
            benchmark::RegisterBenchmark(("BM_StateLoad/" + set.name + "/" + size.name()).c_str(), BM_StateLoad, set, size)
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    return true;
}();

}  // namespace
