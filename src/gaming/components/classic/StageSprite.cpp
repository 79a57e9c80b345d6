#include "gaming/components/classic/StageSprite.hpp"

#include "gaming/layouts/BasicLayoutContext.hpp"

#include <stdexcept>

namespace gaming {

namespace {
std::shared_ptr<platform::DisplayObject> displayObjectOf(const std::shared_ptr<IVisualElement>& element) {
    auto object = std::dynamic_pointer_cast<platform::DisplayObject>(element);
    if (!object) throw std::invalid_argument("A classic-layer container takes display objects only");
    return object;
}
}  // namespace

StageSprite::StageSprite()
    : firstAttach_(addOnceListener(
          platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { createChildren(); },
          platform::EventDispatcher::HIGHEST_PRIORITY)) {}

std::shared_ptr<ILayoutContext> StageSprite::layoutContext() {
    if (!layoutContext_) layoutContext_ = std::make_shared<BasicLayoutContext>(this, "center", "center");
    return layoutContext_;
}

void StageSprite::layoutChildren() {
    const auto children = DisplayObjectContainer::children();  // a layout may change the children
    for (const auto& child : children) {
        if (auto* element = dynamic_cast<IVisualElement*>(child.get())) element->layout();
    }
}

void StageSprite::addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts) {
    addElementAt(element, numChildren(), layouts);
}

void StageSprite::addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                               const Layouts& layouts) {
    addChildAt(displayObjectOf(element), index);
    if (layouts.empty()) return;
    element->addLayout(layouts);
    element->layout();
}

std::shared_ptr<IVisualElement> StageSprite::removeElement(const std::shared_ptr<IVisualElement>& element) {
    removeChild(displayObjectOf(element).get());
    return element;
}

std::shared_ptr<IVisualElement> StageSprite::removeElementAt(std::size_t index) {
    return std::dynamic_pointer_cast<IVisualElement>(removeChildAt(index));
}

double StageSprite::width() const { return std::isnan(explicitWidth_) ? DisplayObject::width() : explicitWidth_; }

double StageSprite::height() const {
    return std::isnan(explicitHeight_) ? DisplayObject::height() : explicitHeight_;
}

void StageSprite::setActualSize(double width, double height) {
    if (!std::isnan(width)) explicitWidth_ = width;
    if (!std::isnan(height)) explicitHeight_ = height;
    if (!std::isnan(width) || !std::isnan(height)) layoutChildren();
}

}  // namespace gaming
