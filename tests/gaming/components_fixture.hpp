#pragma once

#include "support/FrameworkTest.hpp"

#include "gaming/core/internal/gp_internal.hpp"

#include "platform/display/Display.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/TouchProcessor.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/textures/Texture.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace gaming::test_support {

// Framework globals, a GPU context that records instead of drawing, a stage to put things on, and
// touches delivered to that stage.
class ComponentsTest : public FrameworkTest {
protected:
    // Content scale factor 1.5: the stage is 1.5 times the largest texture size high.
    void useContentScale15() {
        setDesign(768, 1360);
        setStage(2048, 3072);
        gp_internal::refreshContentScaleFactor();
    }
    void useContentScale2() {
        setDesign(768, 1360);
        setStage(2048, 4096);
        gp_internal::refreshContentScaleFactor();
    }

    static std::shared_ptr<platform::ConcreteTexture> texture(int width, int height, std::uint32_t argb = 0xFFFFFFFF) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), argb);
        return platform::ConcreteTexture::fromPixels({width, height, pixels.data()});
    }

    // One pointer report, turned into touches on the stage at once.
    void pointer(platform::PointerEvent::Kind kind, float x, float y, int id = 1) {
        touches.process({{kind, id, x, y}}, stage.get());
    }
    void down(float x, float y) { pointer(platform::PointerEvent::Kind::Down, x, y); }
    void move(float x, float y) { pointer(platform::PointerEvent::Kind::Move, x, y); }
    void up(float x, float y) { pointer(platform::PointerEvent::Kind::Up, x, y); }

    std::shared_ptr<platform::RecordingBackend> backend = std::make_shared<platform::RecordingBackend>();
    platform::Display display{rt, backend};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(400, 400);
    platform::TouchProcessor touches;
};

}  // namespace gaming::test_support
