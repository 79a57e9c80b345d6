#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/textures/Texture.hpp"
#include "platform/vector/VectorDrawing.hpp"

namespace platform::classic {

// A vector drawing on the classic layer, at any position and size: its natural size is the
// design size, and it is rasterised at the pixel size it is shown at, kept until that size
// changes. The classic layer's containers and filled rectangles are the display list's own
// containers and quads; only drawings need an object of their own.
class VectorImage : public DisplayObject {
public:
    explicit VectorImage(std::shared_ptr<VectorDrawing> drawing);

    const std::shared_ptr<VectorDrawing>& drawing() const { return drawing_; }
    // How many times the drawing was rasterised.
    int rasterizations() const { return rasterizations_; }

    void render(Painter& painter, const RenderState& state) override;

protected:
    Rectangle localBounds() const override { return {0, 0, drawing_->designWidth(), drawing_->designHeight()}; }

private:
    std::shared_ptr<VectorDrawing> drawing_;
    std::shared_ptr<ConcreteTexture> cache_;
    int cachedWidth_ = 0;
    int cachedHeight_ = 0;
    int rasterizations_ = 0;
};

}  // namespace platform::classic
