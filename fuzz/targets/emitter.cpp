// Emitter descriptions, and a second of the emitter they describe.
#include "FuzzInput.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/particles/ParticleEmitter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    static platform::Runtime runtime(platform::RuntimeOptions{.virtualTime = true, .seed = 1});
    std::string error;
    auto config = platform::EmitterConfig::parse(waxmoor_fuzz::text(data, size), &error);
    if (!config) return 0;
    platform::ParticleSimulation simulation(*config);
    simulation.start();
    for (int frame = 0; frame < 60; ++frame) simulation.advance(1.0 / 60);
    simulation.advance(10);  // as a deactivation advances the clock
    return 0;
}
