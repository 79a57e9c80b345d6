// One frame of 500 images from one atlas: the CPU cost of walking the tree and batching, without
// pixels (recording backend) and with SDL's software renderer; the batch count is reported.
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/render/RenderTarget.hpp"
#include "platform/render/SdlBackend.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

using namespace platform;

// Builds a single 128 × 128 texture of one colour and cuts it into a 4 × 4 grid of regions named
// r0 to r15, so that every image drawn from it shares the same texture.
std::shared_ptr<TextureAtlas> atlasOf16() {
    std::vector<std::uint32_t> pixels(128 * 128, 0xFFE0A030);
    auto texture = ConcreteTexture::fromPixels({128, 128, pixels.data()});
    std::ostringstream xml;
    xml << "<TextureAtlas>";
    // The column is i % 4 and the row i / 4, each times 32: r6 lies at x 64, y 32.
    for (int i = 0; i < 16; ++i)
        xml << "<SubTexture name=\"r" << i << "\" x=\"" << i % 4 * 32 << "\" y=\"" << i / 4 * 32
            << "\" width=\"32\" height=\"32\"/>";
    xml << "</TextureAtlas>";
    return std::make_shared<TextureAtlas>(texture, xml.str());
}

// The scene and loop shared by both benchmarks; they differ only in the backend handed in.
void runFrames(benchmark::State& state, const std::shared_ptr<RenderBackend>& backend) {
    Runtime rt(RuntimeOptions{.virtualTime = true, .stageWidth = 540, .stageHeight = 960});
    Display display(rt, backend);
    auto renderer = GpuRenderer::create([] { return std::make_shared<DisplayObjectContainer>(); }, {0, 0, 540, 960});
    renderer->start();
    rt.runFrame();
    // The cast holds because the factory given to create() makes a plain DisplayObjectContainer.
    auto root = std::static_pointer_cast<DisplayObjectContainer>(renderer->root());
    const auto atlas = atlasOf16();
    // Fills 20 rows of 25. The last image, 499, is at x 504, y 855, still within the 540 × 960
    // stage. Columns are 21 apart and regions 32 wide, so neighbours overlap, and each image has
    // its own rotation.
    for (int i = 0; i < 500; ++i) {
        auto image = std::make_shared<Image>(atlas->getTexture("r" + std::to_string(i % 16)));
        image->setX(i % 25 * 21);
        image->setY(i / 25 * 45);
        image->setRotation(i * 0.01);
        root->addChild(image);
    }
    for (auto _ : state) {
        rt.advanceVirtualTime(rt.frameIntervalMs());
        rt.runFrame();
    }
    // Read after the loop, so it is the count of the last frame alone and not a sum.
    state.counters["batches"] = display.painter().batchesLastFrame();
}

void AtlasImagesRecording(benchmark::State& state) {
    auto backend = std::make_shared<RecordingBackend>();
    backend->setKeepDraws(false);
    runFrames(state, backend);
}
BENCHMARK(AtlasImagesRecording)->Unit(benchmark::kMicrosecond);

void AtlasImagesSoftware(benchmark::State& state) {
    // A local of this function, so the target outlives the whole run of the backend built on it.
    // Its size matches the stage in runFrames.
    RenderTarget target({.headless = true, .width = 540, .height = 960});
    runFrames(state, std::make_shared<SdlBackend>(target));
}
BENCHMARK(AtlasImagesSoftware)->Unit(benchmark::kMicrosecond);

}  // namespace
