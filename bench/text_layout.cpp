#include "platform/text/TextLayout.hpp"

#include <benchmark/benchmark.h>

namespace {

// About 200 glyphs of help text (254 characters with the spaces), in the built-in font.
const std::string TEXT =
    "Collect 500 honey in one game, smash 40 ground bugs, cut three webs with one stroke and "
    "survive until wave 15. The queen bee helps once her ring has charged: tap it to clear the field! "
    "Every bee brings back 10 honey, so tap the blossoms that show pollen.";

void layoutParagraph(benchmark::State& state) {
    const auto font = platform::BitmapFont::builtIn();
    platform::TextFormat format{"builtIn", 24, platform::HAlign::Center, platform::VAlign::Center, true,
                                state.range(0) != 0};
    std::size_t glyphs = 0;
    for (auto _ : state) {
        const auto result = platform::layoutText(*font, TEXT, 600, 160, format);
        glyphs = result.glyphs.size();
        benchmark::DoNotOptimize(result.glyphs.data());
    }
    state.counters["glyphs"] = double(glyphs);
    state.counters["characters"] = double(TEXT.size());
}

}  // namespace

// Without and with auto-scaling (which lays the text out repeatedly while it searches the size).
BENCHMARK(layoutParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
