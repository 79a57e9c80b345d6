#pragma once

#include "gaming/components/DisplayElement.hpp"

#include "platform/display/Quad.hpp"
#include "platform/render/Painter.hpp"

#include <memory>
#include <optional>

namespace gaming {

class ViewNavigator;

// The container of the GPU layer and the base of every screen: children are laid out in its
// layout context; it can clip what it draws and touches to its actual size, and can take touches
// where nothing is drawn.
class Sprite : public DisplayContainer<DisplayElement<platform::DisplayObjectContainer>> {
public:
    Sprite() = default;

    // Set by a container that hosts screens.
    std::shared_ptr<ViewNavigator> navigator;

    // As every container's, and the shield follows the new size.
    void setActualSize(double width, double height) override;

    // True only while set and the sprite is not rotated.
    bool clipContent() const { return clipContent_ && rotation() == 0; }
    void setClipContent(bool clip) { clipContent_ = clip; }

    bool touchableWhereTransparent() const { return mouseShield_ != nullptr; }
    // While on, an invisible quad at child index 0, sized to the sprite, takes the touches.
    void setTouchableWhereTransparent(bool touchable);
    const std::shared_ptr<platform::Quad>& mouseShield() const { return mouseShield_; }

    // The scissor rectangle in force while clipped sprites draw, shared by all sprites (stage
    // pixels); none between frames.
    static const std::optional<platform::Rectangle>& currentScissorRectangle() { return currentScissor(); }
    static void setScissorRectangle(platform::Painter& painter, const std::optional<platform::Rectangle>& rect);

    platform::DisplayObject* hitTest(platform::Point local) override;
    void render(platform::Painter& painter, const platform::RenderState& state) override;

protected:
    // Whenever the element has any layout.
    bool laysOutOnInsertion(const IVisualElement& element, const Layouts&) const override {
        return !element.getLayouts().empty();
    }
    // The children's bounds in the sprite's own coordinates, the shield left out.
    platform::Rectangle contentBounds() const override;

private:
    static std::optional<platform::Rectangle>& currentScissor();
    // From the stage position of the local origin to that of the actual size's corner.
    platform::Rectangle clipRectangle(const platform::Matrix& toStage) const;
    void fitShield();

    bool clipContent_ = false;
    std::shared_ptr<platform::Quad> mouseShield_;
};

}  // namespace gaming
