// Resident memory of the process at 1080 × 1920 on SDL's software renderer. Counter: rss_mb.
// - BM_ResidentMemory: every texture bundle (menu, common, game) loaded.
// - BM_ResidentMemoryWithSounds: the same, and the game's sound bundle (the menu music and every
//   effect pool) loaded too; sound_mb is what the sounds added.
#include "support/TextureLoading.hpp"

#include "game/sounds/GameSoundBundle.hpp"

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

void loadEveryTextureBundle(bench::Rig& rig) {
    static std::vector<std::shared_ptr<pindra::TextureBundle>> bundles;
    if (bundles.empty())
        for (const bench::BundleSet& set : bench::bundleSets())
            if (set.art.size() == 1) bundles.push_back(set.make().front());
    rig.load(bundles);
}

void BM_ResidentMemory(benchmark::State& state) {
    bench::Rig& rig = bench::Rig::of({1080, 1920});
    for (auto _ : state) loadEveryTextureBundle(rig);
    state.counters["rss_mb"] = residentMb();
}
BENCHMARK(BM_ResidentMemory)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResidentMemoryWithSounds(benchmark::State& state) {
    bench::Rig& rig = bench::Rig::of({1080, 1920});
    loadEveryTextureBundle(rig);
    const double withoutSounds = residentMb();
    game::GameSoundBundle sounds;
    for (auto _ : state) {
        sounds.unload();
        bool loaded = false;
        sounds.load()->then([&loaded] { loaded = true; });
        while (!loaded) rig.frame();
    }
    state.counters["rss_mb"] = residentMb();
    state.counters["sound_mb"] = residentMb() - withoutSounds;
}
BENCHMARK(BM_ResidentMemoryWithSounds)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
