// The spine's own cost: one empty frame, and a clock full of tweens.
#include "platform/animation/AnimationClock.hpp"
#include "platform/animation/Tween.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/render/RecordingBackend.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Point : platform::PropertyTarget {
    double x = 0, y = 0;
    double getProperty(std::string_view name) const override { return name == "x" ? x : y; }
    void setProperty(std::string_view name, double value) override { (name == "x" ? x : y) = value; }
};

// Our own loop on an empty stage: timers, the clock, "enterFrame", touches and drawing, with
// nothing of SDL's (no clear, no present) in it.
void BM_EmptyFrame(benchmark::State& state) {
    platform::Runtime rt(platform::RuntimeOptions{.virtualTime = true, .stageWidth = 540, .stageHeight = 960});
    platform::Display display(rt, std::make_shared<platform::RecordingBackend>());
    auto renderer = platform::GpuRenderer::create([] { return std::make_shared<platform::DisplayObjectContainer>(); },
                                                  {0, 0, 540, 960});
    renderer->start();
    for (auto _ : state) {
        rt.advanceVirtualTime(rt.frameIntervalMs());
        rt.runFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void ClockWithTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::AnimationClock clock;
    std::vector<std::shared_ptr<Point>> points(count);
    for (auto& p : points) p = std::make_shared<Point>();
    auto refill = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            // Spread the ends so that frames see a few completions each, as in play.
            auto tween = std::make_shared<platform::Tween>(points[i], 1.0 + static_cast<double>(i % 97) / 10.0, "easeOut");
            tween->moveTo(100, 200);
            clock.add(tween);
        }
    };
    refill();
    for (auto _ : state) {
        clock.advanceTime(1.0 / 60.0);
        if (clock.size() < count / 2) {
            state.PauseTiming();
            clock.purge();
            refill();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(ClockWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
