#include "platform/classic/VectorImage.hpp"

#include "platform/display/Image.hpp"
#include "platform/render/Painter.hpp"

#include <cmath>
#include <stdexcept>

namespace platform::classic {

VectorImage::VectorImage(std::shared_ptr<VectorDrawing> drawing) : drawing_(std::move(drawing)) {
    if (!drawing_) throw std::invalid_argument("A vector image needs a drawing");
}

void VectorImage::render(Painter& painter, const RenderState& state) {
    const Rectangle box = localBounds();
    if (box.isEmpty()) return;
    const Matrix& m = state.matrix;
    const int width = static_cast<int>(std::ceil(box.width * std::hypot(m.a, m.b) - 1e-6));
    const int height = static_cast<int>(std::ceil(box.height * std::hypot(m.c, m.d) - 1e-6));
    if (width < 1 || height < 1) return;
    if (!cache_ || width != cachedWidth_ || height != cachedHeight_ || cache_->handleIn(painter.context()) == 0) {
        const Raster raster = drawing_->rasterize(width, height);
        ++rasterizations_;
        if (cache_) {
            cache_->upload(pixelsOf(raster), painter.context());
        } else {
            cache_ = ConcreteTexture::fromPixels(pixelsOf(raster), 1, painter.context());
            cache_->setName(drawing_->name());
        }
        cachedWidth_ = width;
        cachedHeight_ = height;
    }
    const double alpha = state.blend == BlendMode::None ? 1.0 : state.alpha;
    drawTexture(painter, *cache_, box, state, VertexColor::of(0xFFFFFF, alpha));
}

}  // namespace platform::classic
