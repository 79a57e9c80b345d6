// Loading the game's texture states (menu, common, game, and the game state's game + common) at
// four stage sizes, uploads to SDL's software renderer included, frames paced at 60 fps as in a
// window; beside rasterising the same drawings with librsvg alone, one after another.
//
// Counters: wall_ms and cpu_ms (the whole process, worker threads included) of one load, frames
// it took, longest_frame_ms (main thread, the longest of every load; longest_frame_cpu_ms the
// same in the main thread's CPU time, which others on its core do not lengthen), librsvg_cpu_ms
// of the same drawings, ratio = cpu_ms ÷ librsvg_cpu_ms, and the minor page faults of each
// (faults, librsvg_faults); medians over the loads; workers, the threads that drew them.
#include "support/TextureLoading.hpp"

#include "platform/core/WorkerPool.hpp"
#include "platform/textures/Texture.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

double textureScaleOf(bench::StageSize size) {
    return std::min(1.0, std::max(size.width / 768.0, size.height / 1360.0));
}

struct Reference {
    double cpuMs = 0, faults = 0;
};

// Every drawing of the set parsed and rendered by librsvg into a surface of its own: CPU ms and
// the minor page faults it took.
Reference librsvgAlone(const bench::BundleSet& set, double scale) {
    std::vector<const game::ArtEntry*> drawings;
    for (game::ArtBundle bundle : set.art) {
        for (const game::ArtEntry* entry : game::ArtCatalogue::atlasMembers(bundle)) drawings.push_back(entry);
        if (const game::ArtEntry* single = game::ArtCatalogue::singleTexture(bundle)) drawings.push_back(single);
    }
    const double start = bench::processCpuMs(), faults = bench::minorFaults(RUSAGE_SELF);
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
    return {bench::processCpuMs() - start, bench::minorFaults(RUSAGE_SELF) - faults};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration loads the set between two runs of its drawings with librsvg alone, so that the
// two meet the same machine; the figures are medians over the iterations, the ratio the median
// of each iteration's. librsvg_spread is (slowest − fastest) ÷ median of librsvg alone: how steady
// the machine was.
void BM_StateLoad(benchmark::State& state, const bench::BundleSet& set, bench::StageSize size) {
    bench::Rig& rig = bench::Rig::of(size);
    const auto bundles = set.make();
    rig.load(bundles);  // the first load also reads the descriptors and makes the objects
    std::vector<double> wall, cpu, frames, librsvg, ratios, loadFaults, librsvgFaults;
    double longest = 0, longestCpu = 0;
    for (auto _ : state) {
        // The reference runs just before and just after the load, and the two are averaged, so that
        // a machine whose speed drifts meets both sides of the ratio alike.
        state.PauseTiming();
        const Reference before = librsvgAlone(set, textureScaleOf(size));
        state.ResumeTiming();
        const bench::Rig::Load load = rig.load(bundles);
        state.PauseTiming();
        const Reference after = librsvgAlone(set, textureScaleOf(size));
        state.ResumeTiming();
        const Reference alone{(before.cpuMs + after.cpuMs) / 2, (before.faults + after.faults) / 2};
        wall.push_back(load.wallMs);
        cpu.push_back(load.cpuMs);
        frames.push_back(load.frames);
        librsvg.push_back(alone.cpuMs);
        ratios.push_back(load.cpuMs / alone.cpuMs);
        loadFaults.push_back(load.faults);
        librsvgFaults.push_back(alone.faults);
        longest = std::max(longest, load.longestFrameMs);
        longestCpu = std::max(longestCpu, load.longestFrameCpuMs);
    }
    const double librsvgMedian = median(librsvg);
    state.counters["wall_ms"] = median(wall);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["frames"] = median(frames);
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["librsvg_cpu_ms"] = librsvgMedian;
    state.counters["librsvg_spread"] =
        (*std::max_element(librsvg.begin(), librsvg.end()) - *std::min_element(librsvg.begin(), librsvg.end())) /
        librsvgMedian;
    state.counters["ratio"] = median(ratios);
    state.counters["faults"] = median(loadFaults);
    state.counters["librsvg_faults"] = median(librsvgFaults);
    state.counters["workers"] = platform::WorkerPool::shared().threads();
}

// A finished raster as a worker hands it over: straight, with transparent and coloured pixels.
platform::Raster finishedRaster(int width, int height) {
    platform::Raster raster = platform::blankPremultiplied(width, height);
    for (int i = 0; i < width * height; ++i) raster.pixels[std::size_t(i)] = i % 7 == 0 ? 0 : 0xC0806040u;
    platform::toStraightAlpha(raster, platform::TRANSPARENT_WHITE);
    return raster;
}

// What the main thread does with a background (768 × 1360) in the two frames that touch the
// GPU: its storage is made as its drawing starts (storage_ms), and in the frame the raster arrives
// the texture takes the storage over and the pixels go up, the white texel found on the worker
// (upload_ms).
void BM_Upload(benchmark::State& state) {
    bench::Rig::of({768, 1360});
    const platform::Raster raster = finishedRaster(int(state.range(0)), int(state.range(1)));
    const platform::FoundWhiteTexel whiteTexel = platform::searchWhiteTexel(raster);
    double storageMs = 0, uploadMs = 0;
    for (auto _ : state) {
        double start = bench::steadyMs();
        platform::TextureStorage storage(raster.width, raster.height, *platform::GpuContext::current());
        storageMs += bench::steadyMs() - start;
        start = bench::steadyMs();
        auto texture = platform::ConcreteTexture::fromPixels(platform::pixelsOf(raster, whiteTexel), 1, storage);
        uploadMs += bench::steadyMs() - start;
        benchmark::DoNotOptimize(texture);
    }
    const double n = double(state.iterations());
    state.counters["storage_ms"] = storageMs / n;
    state.counters["upload_ms"] = uploadMs / n;
}
BENCHMARK(BM_Upload)->Args({768, 1360})->Unit(benchmark::kMillisecond)->UseRealTime();

// The common atlas (1508 × 888 at texture scale 1) reaches the GPU in pieces, each in a frame of
// its own: its storage is made once its size is known (storage_ms), each member's pixels go in
// as the member lands, kept straight beside the canvas, and the finished canvas takes those
// straight pixels, its white texel is found and its texture takes the storage over (finish_ms).
// upload_ms is the larger of the two.
void BM_AtlasUpload(benchmark::State& state) {
    bench::Rig::of({768, 1360});
    const int width = int(state.range(0)), height = int(state.range(1));
    const platform::Raster straight = finishedRaster(width, height);
    double storageMs = 0, finishMs = 0;
    for (auto _ : state) {
        platform::Raster canvas = platform::blankPremultiplied(width, height);
        platform::Raster uploaded = straight;  // what the members' uploads left beside the canvas
        double start = bench::steadyMs();
        platform::TextureStorage storage(width, height, *platform::GpuContext::current());
        storageMs += bench::steadyMs() - start;
        storage.uploadRegion({0, 0, width, height}, uploaded.pixels.data(), width);
        start = bench::steadyMs();
        canvas.pixels.swap(uploaded.pixels);
        canvas.premultiplied = false;
        const platform::FoundWhiteTexel whiteTexel = platform::searchWhiteTexel(canvas);
        auto texture = platform::ConcreteTexture::fromPixels(platform::pixelsOf(canvas, whiteTexel), 1, storage);
        finishMs += bench::steadyMs() - start;
        benchmark::DoNotOptimize(texture);
    }
    const double n = double(state.iterations());
    state.counters["storage_ms"] = storageMs / n;
    state.counters["finish_ms"] = finishMs / n;
    state.counters["upload_ms"] = std::max(storageMs, finishMs) / n;
}
BENCHMARK(BM_AtlasUpload)->Args({1508, 888})->Unit(benchmark::kMillisecond)->UseRealTime();

const bool registered = [] {
    for (const bench::StageSize& size : bench::stageSizes())
        for (const bench::BundleSet& set : bench::bundleSets())
            benchmark::RegisterBenchmark(("BM_StateLoad/" + set.name + "/" + size.name()).c_str(), BM_StateLoad, set, size)
                ->Iterations(9)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    return true;
}();

}  // namespace
