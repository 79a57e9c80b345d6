// A 200-glyph text: laying it out again (a new text each time) and drawing it, without pixels.
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/text/BitmapFont.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

// Repeats the sentence until there are at least 190 characters, then cuts at 200. A one-digit
// number makes a sentence of 33, and six of them give 198; longer numbers reach 200.
std::string twoHundredGlyphs(int variant) {
    std::string text;
    while (text.size() < 190) text += "THE HIVE HOLDS " + std::to_string(variant) + " DROPS OF HONEY. ";
    return text.substr(0, 200);
}

void TextLayoutAndDraw(benchmark::State& state) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    auto backend = std::make_shared<RecordingBackend>();
    backend->setKeepDraws(false);
    Display display(rt, backend);
    // Registered before the field below asks for the font by its name.
    BitmapFont::registerFont(BitmapFont::builtIn());
    auto renderer = GpuRenderer::create([] { return std::make_shared<DisplayObjectContainer>(); }, {0, 0, 540, 960});
    renderer->start();
    rt.runFrame();
    auto field = std::make_shared<TextField>(500, 400, twoHundredGlyphs(0), BitmapFont::builtIn()->name(), 24);
    field->setAutoScale(true);
    std::static_pointer_cast<DisplayObjectContainer>(renderer->root())->addChild(field);
    int variant = 0;
    for (auto _ : state) {
        // Counting up first means the text differs from the one before in each iteration, so there
        // is always a new text to lay out. The remainder keeps the number to three digits: after
        // 999 comes 0.
        field->setText(twoHundredGlyphs(++variant % 1000));
        rt.advanceVirtualTime(rt.frameIntervalMs());
        rt.runFrame();
    }
    state.counters["batches"] = display.painter().batchesLastFrame();
}
BENCHMARK(TextLayoutAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
