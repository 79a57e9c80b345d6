/*
 * Draws a tinted halo beneath an object from a texture it keeps between frames. drawBeneath makes
 * a key of the object's bounds, resolution and content version, and calls build when the key
 * differs or the texture has no handle in the painter's context. build renders the object
 * offscreen, blurs its alpha and uploads the result. Colour and blur are baked into the pixels, so
 * changing them drops the texture, while alpha is applied at each draw.
 */
#include "platform/display/GlowFilter.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Image.hpp"
#include "platform/render/Painter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One box pass of the given radius along rows (step 1) or columns (step = width).
void boxPass(std::vector<std::uint8_t>& alpha, int count, int lines, int step, int lineStep, int radius) {
    // Results go to a separate line because the running sum still has to subtract original values
    // that the loop has already passed.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(count));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const std::size_t start = static_cast<std::size_t>(l) * lineStep;
        auto at = [&](int i) -> int {
            // Pixels outside the line count as transparent while the divisor stays the full
            // window, so alpha fades towards the borders.
            if (i < 0 || i >= count) return 0;
            return alpha[start + static_cast<std::size_t>(i) * step];
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < count; ++i) {
            line[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum / window);
            sum += at(i + radius + 1) - at(i - radius);
        }
        for (int i = 0; i < count; ++i) alpha[start + static_cast<std::size_t>(i) * step] = line[static_cast<std::size_t>(i)];
    }
}

}  // namespace

void blurAlpha(std::vector<std::uint32_t>& pixels, int width, int height, int radius) {
    if (radius < 1 || width < 1 || height < 1) return;
    std::vector<std::uint8_t> alpha(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) alpha[i] = static_cast<std::uint8_t>(pixels[i] >> 24);
    // Three passes add up to roughly the wanted reach: radius 6 gives 2 per pass. The minimum of 1
    // keeps small radii from doing nothing.
    const int passRadius = std::max(1, radius / 3);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(alpha, width, height, 1, width, passRadius);
        // For columns, neighbours lie one row width apart and lines start one pixel apart.
        boxPass(alpha, height, width, width, 1, passRadius);
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (std::uint32_t(alpha[i]) << 24) | (pixels[i] & 0xFFFFFFu);
}

GlowFilter::GlowFilter(std::uint32_t color, double alpha, double blur) : color_(color & 0xFFFFFFu) {
    setAlpha(alpha);
    setBlur(blur);
}

void GlowFilter::setColor(std::uint32_t rgb) {
    color_ = rgb & 0xFFFFFFu;
    halo_.reset();
}

// Not-a-number is replaced first, because clamp would let it through.
void GlowFilter::setAlpha(double alpha) { alpha_ = std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0); }

void GlowFilter::setBlur(double blur) {
    // The blur sizes the offscreen picture, so infinite and not-a-number values become 0.
    blur_ = std::isfinite(blur) ? std::max(0.0, blur) : 0.0;
    halo_.reset();
}

void GlowFilter::drawBeneath(DisplayObject& object, Painter& painter, const RenderState& state) {
    if (alpha_ <= 0) return;
    const Matrix& m = state.matrix;
    // Built at the pixel size the object is shown at, in steps, so that small changes of scale
    // (a tween) do not rebuild every frame.
    const double shown = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // Rounds up to quarters: a shown scale of 1.1 gives 1.25.
    const double resolution = std::max(0.25, std::ceil(shown * 4) / 4);
    // The bounds are in the object's own coordinates, so moving the object does not cause a
    // rebuild.
    const Key key{object.getBounds(&object), resolution, object.contentVersion()};
    if (key.bounds.isEmpty()) return;
    if (!halo_ || halo_->handleIn(painter.context()) == 0 || !(key == key_)) build(object, painter, key);
    if (!halo_) return;
    const double alpha = state.blend == BlendMode::None ? 1.0 : state.alpha;
    // The vertex colour is white because the pixels already carry the tint; only alpha is added
    // here.
    drawTexture(painter, *halo_, haloBox_, {state.matrix, state.alpha, BlendMode::Normal},
                VertexColor::of(0xFFFFFF, alpha * alpha_));
}

void GlowFilter::build(DisplayObject& object, Painter& painter, const Key& key) {
    key_ = key;
    ++builds_;
    // Leaves room for the blur on every side. A blur of 4 pads by 7, so a 20 by 10 object gets a
    // 34 by 24 box.
    const double pad = std::ceil(blur_ * 1.5) + 1;
    haloBox_ = {key.bounds.x - pad, key.bounds.y - pad, key.bounds.width + 2 * pad, key.bounds.height + 2 * pad};
    const int width = std::max(1, static_cast<int>(std::ceil(haloBox_.width * key.resolution)));
    const int height = std::max(1, static_cast<int>(std::ceil(haloBox_.height * key.resolution)));
    // Moves the box's top left corner to the origin, then scales points to pixels.
    const RenderState offscreen{Matrix::translation(-haloBox_.x, -haloBox_.y).then(Matrix::scaling(key.resolution, key.resolution)),
                                1.0, BlendMode::Normal};
    std::vector<std::uint32_t> pixels = painter.drawOffscreen(width, height, [&] { object.render(painter, offscreen); });
    blurAlpha(pixels, width, height, static_cast<int>(std::lround(blur_ * key.resolution)));
    // Doubled, so that the halo stays strong next to the edge and fades out beyond it.
    for (auto& p : pixels) p = (std::min<std::uint32_t>(255, (p >> 24) * 2) << 24) | color_;
    const PixelData data{width, height, pixels.data()};
    // The box takes the size of the whole pixels, so the texture is not squeezed: 33.3 points at
    // 1.25 need 42 pixels, which cover 33.6 points.
    haloBox_.width = width / key.resolution;
    haloBox_.height = height / key.resolution;
    if (halo_ && halo_->scale() == key.resolution) {
        halo_->upload(data, painter.context());
    } else {
        halo_ = ConcreteTexture::fromPixels(data, key.resolution, painter.context());
    }
}

}  // namespace platform
