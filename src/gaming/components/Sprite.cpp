/*
 * Clips a sprite's drawing and touches to its actual size, and keeps an invisible shield quad as
 * large as the sprite. Drawing and hit testing both build the clip from the same stage rectangle,
 * so what is cut off on screen takes no touch either. Rendering narrows the scissor in force,
 * draws the children and puts the old scissor back, which lets clipped sprites nest.
 */
#include "gaming/components/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace gaming {

namespace {

bool hasArea(const platform::Rectangle& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

platform::Rectangle Sprite::contentBounds() const {
    // Starts empty, so the first measured child sets the bounds: a lone child at x 50 gives bounds
    // from 50, not from 0.
    std::optional<platform::Rectangle> bounds;
    for (const auto& child : children()) {
        if (child == mouseShield_) continue;  // sized after the sprite, never measured with it
        const platform::Rectangle b = child->getBounds(this);
        bounds = bounds ? bounds->united(b) : b;
    }
    return bounds.value_or(platform::Rectangle{});
}

void Sprite::setActualSize(double width, double height) {
    DisplayContainer::setActualSize(width, height);
    fitShield();
}

void Sprite::setTouchableWhereTransparent(bool touchable) {
    // Without this check a second call with true would add another shield and lose track of the
    // first.
    if (touchable == touchableWhereTransparent()) return;
    if (!touchable) {
        removeChild(mouseShield_.get());
        mouseShield_.reset();
        return;
    }
    mouseShield_ = std::make_shared<platform::Quad>(1, 1);
    mouseShield_->setAlpha(0);
    addChildAt(mouseShield_, 0);
    fitShield();
}

void Sprite::fitShield() {
    if (!mouseShield_) return;
    mouseShield_->setWidth(width());
    mouseShield_->setHeight(height());
}

std::optional<platform::Rectangle>& Sprite::currentScissor() {
    static std::optional<platform::Rectangle> scissor;
    return scissor;
}

void Sprite::setScissorRectangle(platform::Painter& painter, const std::optional<platform::Rectangle>& rect) {
    painter.setScissorRectangle(rect);
    currentScissor() = rect;
}

// A mirrored sprite can map its far corner left of or above its origin: corners (100, 50) and (40,
// 90) give x 40, y 50, width 60, height 40.
platform::Rectangle Sprite::clipRectangle(const platform::Matrix& toStage) const {
    const platform::Point a = toStage.transform({0, 0});
    const platform::Point b = toStage.transform({actualWidth(), actualHeight()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

platform::DisplayObject* Sprite::hitTest(platform::Point local) {
    if (!clipContent()) return DisplayObjectContainer::hitTest(local);
    if (!visible() || !touchable()) return nullptr;
    const platform::Matrix toStage = transformationMatrixTo(nullptr);
    const platform::Rectangle clip = clipRectangle(toStage);
    if (!hasArea(clip) || !clip.contains(toStage.transform(local))) return nullptr;
    return DisplayObjectContainer::hitTest(local);
}

void Sprite::render(platform::Painter& painter, const platform::RenderState& state) {
    if (!clipContent()) {
        DisplayObjectContainer::render(painter, state);
        return;
    }
    // What is in force, also when an enclosing platform container set it.
    const std::optional<platform::Rectangle> enclosing = painter.scissorRectangle();
    platform::Rectangle clip = clipRectangle(state.matrix);
    if (hasArea(clip) && enclosing) clip = clip.intersection(*enclosing);
    // What was batched so far belongs under the old scissor, so it is drawn before the scissor
    // changes; the flush after the children does the same for them.
    painter.flush();
    if (!hasArea(clip)) return;
    setScissorRectangle(painter, clip);
    DisplayObjectContainer::render(painter, state);
    painter.flush();
    setScissorRectangle(painter, enclosing);
}

}  // namespace gaming
