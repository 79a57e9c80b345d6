// Resident memory of the process with every texture bundle (menu, common, game) loaded at
// 1080 × 1920 on SDL's software renderer. Counter: rss_mb.
#include "support/TextureLoading.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

namespace {

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ResidentMemory(benchmark::State& state) {
    bench::Rig& rig = bench::Rig::of({1080, 1920});
    std::vector<std::shared_ptr<pindra::TextureBundle>> bundles;
    for (const bench::BundleSet& set : bench::bundleSets())
        if (set.art.size() == 1) bundles.push_back(set.make().front());
    for (auto _ : state) rig.load(bundles);
    state.counters["rss_mb"] = residentMb();
}
BENCHMARK(BM_ResidentMemory)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
