#include "gaming/components/Sprite.hpp"

#include "gaming/layouts/BasicLayoutContext.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gaming {

namespace {

bool hasArea(const platform::Rectangle& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

std::shared_ptr<ILayoutContext> Sprite::layoutContext() {
    if (!layoutContext_) layoutContext_ = std::make_shared<BasicLayoutContext>(this);
    return layoutContext_;
}

void Sprite::layoutChildren() {
    // A copy: a child's pass may add or remove children.
    const auto children = this->children();
    for (const auto& child : children) {
        if (auto* element = dynamic_cast<IVisualElement*>(child.get())) element->layout();
    }
}

void Sprite::addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts) {
    addElementAt(element, numChildren(), layouts);
}

void Sprite::addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index, const Layouts& layouts) {
    auto child = std::dynamic_pointer_cast<platform::DisplayObject>(element);
    if (!child) throw std::invalid_argument("Only GPU-layer display objects can be added to a sprite");
    addChildAt(std::move(child), index);
    if (!layouts.empty()) element->addLayout(layouts);
    if (!element->getLayouts().empty()) element->layout();
}

std::shared_ptr<IVisualElement> Sprite::removeElement(const std::shared_ptr<IVisualElement>& element) {
    auto* child = dynamic_cast<platform::DisplayObject*>(element.get());
    if (!child || !removeChild(child)) return nullptr;
    return element;
}

std::shared_ptr<IVisualElement> Sprite::removeElementAt(std::size_t index) {
    return std::dynamic_pointer_cast<IVisualElement>(removeChildAt(index));
}

platform::Rectangle Sprite::naturalBounds() const {
    std::optional<platform::Rectangle> bounds;
    for (const auto& child : children()) {
        if (child == mouseShield_) continue;  // sized after the sprite, never measured with it
        const platform::Rectangle b = child->getBounds(this);
        bounds = bounds ? bounds->united(b) : b;
    }
    return transformationMatrix().transformBounds(bounds.value_or(platform::Rectangle{}));
}

double Sprite::width() const { return std::isnan(actualWidth_) ? naturalBounds().width : actualWidth_; }

double Sprite::height() const { return std::isnan(actualHeight_) ? naturalBounds().height : actualHeight_; }

void Sprite::setActualSize(double width, double height) {
    if (!std::isnan(width)) actualWidth_ = width;
    if (!std::isnan(height)) actualHeight_ = height;
    if (!std::isnan(width) || !std::isnan(height)) layoutChildren();
    fitShield();
}

void Sprite::setTouchableWhereTransparent(bool touchable) {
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

platform::Rectangle Sprite::clipRectangle(const platform::Matrix& toStage) const {
    const platform::Point a = toStage.transform({0, 0});
    const platform::Point b = toStage.transform({actualWidth_, actualHeight_});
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
    const std::optional<platform::Rectangle> enclosing = currentScissorRectangle();
    platform::Rectangle clip = clipRectangle(state.matrix);
    if (hasArea(clip) && enclosing) clip = clip.intersection(*enclosing);
    painter.flush();
    if (!hasArea(clip)) return;
    setScissorRectangle(painter, clip);
    DisplayObjectContainer::render(painter, state);
    painter.flush();
    setScissorRectangle(painter, enclosing);
}

}  // namespace gaming
