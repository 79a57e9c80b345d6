// Loading the game's texture states (menu, common, game, and the game state's game + common) at
// four stage sizes, uploads to SDL's software renderer included, frames paced at 60 fps as in a
// window; beside reading, parsing and rendering the same drawings with librsvg alone.
//
// Counters: wall_ms and cpu_ms (the whole process, worker threads included) of one load, frames
// it took, longest_frame_ms (main thread, the longest of every load; longest_frame_cpu_ms the
// same in the main thread's CPU time, which others on its core do not lengthen), and the minor
// page faults of a load (faults); workers, the threads that drew them.
// Two references, in process CPU ms: librsvg_cpu_ms has librsvg draw the drawings one after
// another on one thread (ratio = cpu_ms ÷ librsvg_cpu_ms, librsvg_faults its page faults);
// librsvg_workers_cpu_ms has it draw them on as many threads as the load has workers, each taking
// the next drawing, so that whatever the threads cost each other on shared cores meets both sides
// alike (ratio_workers = cpu_ms ÷ librsvg_workers_cpu_ms). Medians over the loads.
#include "support/TextureLoading.hpp"

#include "platform/core/WorkerPool.hpp"
#include "platform/textures/Texture.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

double textureScaleOf(bench::StageSize size) {
    return std::min(1.0, std::max(size.width / 768.0, size.height / 1360.0));
}

struct Reference {
    double cpuMs = 0, faults = 0;
};

// Every drawing of the set, in the order the load starts them.
std::vector<const game::ArtEntry*> drawingsOf(const bench::BundleSet& set) {
    std::vector<const game::ArtEntry*> drawings;
    for (game::ArtBundle bundle : set.art) {
        for (const game::ArtEntry* entry : game::ArtCatalogue::atlasMembers(bundle)) drawings.push_back(entry);
        if (const game::ArtEntry* single = game::ArtCatalogue::singleTexture(bundle)) drawings.push_back(single);
    }
    return drawings;
}

// One drawing read, parsed and rendered by librsvg into a surface of its own.
void drawWithLibrsvg(const game::ArtEntry& entry, double scale) {
    // Read in one go, as the application files are.
    const std::filesystem::path file = std::filesystem::path(WAXMOOR_ASSETS_DIR) / entry.path();
    std::string svg(std::filesystem::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(svg.data(), std::streamsize(svg.size()));
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
    if (!handle) return;
    const double w = entry.width * scale, h = entry.height * scale;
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

// The drawings rendered with librsvg alone on `threads` threads, each taking the next drawing not
// yet taken, as the load's workers do: the process's CPU ms and the minor page faults it took.
Reference librsvgAlone(const std::vector<const game::ArtEntry*>& drawings, double scale, unsigned threads) {
    const double start = bench::processCpuMs(), faults = bench::minorFaults(RUSAGE_SELF);
    std::atomic<std::size_t> next{0};
    const auto drawTheRest = [&] {
        for (std::size_t i = next++; i < drawings.size(); i = next++) drawWithLibrsvg(*drawings[i], scale);
    };
    if (threads <= 1) {
        drawTheRest();
    } else {
        std::vector<std::thread> drawers;
        for (unsigned i = 0; i < threads; ++i) drawers.emplace_back(drawTheRest);
        for (std::thread& drawer : drawers) drawer.join();
    }
    return {bench::processCpuMs() - start, bench::minorFaults(RUSAGE_SELF) - faults};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// (slowest − fastest) ÷ median: how steady the machine was.
double spread(const std::vector<double>& values) {
    const auto [fastest, slowest] = std::minmax_element(values.begin(), values.end());
    return (*slowest - *fastest) / median(values);
}

// librsvg's figures on one side of a load: the median of a few runs of each reference, taken in
// turns, so that one run the machine slowed does not make the side.
constexpr int REFERENCE_RUNS = 3;
struct ReferenceSide {
    Reference alone, onWorkers;
};
ReferenceSide referenceSide(const std::vector<const game::ArtEntry*>& drawings, double scale, unsigned workers) {
    std::vector<double> aloneMs, aloneFaults, onWorkersMs;
    for (int run = 0; run < REFERENCE_RUNS; ++run) {
        const Reference alone = librsvgAlone(drawings, scale, 1);
        aloneMs.push_back(alone.cpuMs);
        aloneFaults.push_back(alone.faults);
        onWorkersMs.push_back(librsvgAlone(drawings, scale, workers).cpuMs);
    }
    return {{median(aloneMs), median(aloneFaults)}, {median(onWorkersMs), 0}};
}

// Each iteration loads the set between two sides of librsvg runs, so that the two meet the same
// machine; the figures are medians over the iterations, the ratios the medians of each
// iteration's. librsvg_spread and librsvg_workers_spread are how steady the machine was.
void BM_StateLoad(benchmark::State& state, const bench::BundleSet& set, bench::StageSize size) {
    bench::Rig& rig = bench::Rig::of(size);
    const auto bundles = set.make();
    const std::vector<const game::ArtEntry*> drawings = drawingsOf(set);
    const double scale = textureScaleOf(size);
    const unsigned workers = platform::WorkerPool::shared().threads();
    rig.load(bundles);  // the first load also reads the descriptors and makes the objects
    std::vector<double> wall, cpu, frames, alone, onWorkers, ratios, workersRatios, loadFaults, aloneFaults;
    double longest = 0, longestCpu = 0;
    for (auto _ : state) {
        // The two sides are averaged, so that a machine whose speed drifts meets both sides of a
        // ratio alike.
        state.PauseTiming();
        const ReferenceSide before = referenceSide(drawings, scale, workers);
        state.ResumeTiming();
        const bench::Rig::Load load = rig.load(bundles);
        state.PauseTiming();
        const ReferenceSide after = referenceSide(drawings, scale, workers);
        state.ResumeTiming();
        const double aloneMs = (before.alone.cpuMs + after.alone.cpuMs) / 2;
        const double onWorkersMs = (before.onWorkers.cpuMs + after.onWorkers.cpuMs) / 2;
        wall.push_back(load.wallMs);
        cpu.push_back(load.cpuMs);
        frames.push_back(load.frames);
        alone.push_back(aloneMs);
        onWorkers.push_back(onWorkersMs);
        ratios.push_back(load.cpuMs / aloneMs);
        workersRatios.push_back(load.cpuMs / onWorkersMs);
        loadFaults.push_back(load.faults);
        aloneFaults.push_back((before.alone.faults + after.alone.faults) / 2);
        longest = std::max(longest, load.longestFrameMs);
        longestCpu = std::max(longestCpu, load.longestFrameCpuMs);
    }
    state.counters["wall_ms"] = median(wall);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["frames"] = median(frames);
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["librsvg_cpu_ms"] = median(alone);
    state.counters["librsvg_spread"] = spread(alone);
    state.counters["ratio"] = median(ratios);
    state.counters["librsvg_workers_cpu_ms"] = median(onWorkers);
    state.counters["librsvg_workers_spread"] = spread(onWorkers);
    state.counters["ratio_workers"] = median(workersRatios);
    state.counters["faults"] = median(loadFaults);
    state.counters["librsvg_faults"] = median(aloneFaults);
    state.counters["workers"] = workers;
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
// its own: its storage is made once its size is known (storage_ms), each member's rows go up from
// the straight canvas as the member lands, and the finished canvas's white texel is found and its
// texture takes the storage over (finish_ms). upload_ms is the larger of the two.
void BM_AtlasUpload(benchmark::State& state) {
    bench::Rig::of({768, 1360});
    const int width = int(state.range(0)), height = int(state.range(1));
    const platform::Raster canvas = finishedRaster(width, height);
    double storageMs = 0, finishMs = 0;
    for (auto _ : state) {
        double start = bench::steadyMs();
        platform::TextureStorage storage(width, height, *platform::GpuContext::current());
        storageMs += bench::steadyMs() - start;
        storage.uploadRegion({0, 0, width, height}, canvas.pixels.data(), width);
        start = bench::steadyMs();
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
