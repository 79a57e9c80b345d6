#pragma once

#include "gaming/components/DisplayElement.hpp"

#include "platform/display/Quad.hpp"
#include "platform/render/Painter.hpp"

#include <limits>
#include <memory>
#include <optional>

namespace gaming {

class ViewNavigator;

// The container of the GPU layer and the base of every screen: children are laid out in its
// layout context; it can clip what it draws and touches to its actual size, and can take touches
// where nothing is drawn.
class Sprite : public DisplayElement<platform::DisplayObjectContainer>, public IVisualContainer {
public:
    Sprite() = default;

    // Set by a container that hosts screens.
    std::shared_ptr<ViewNavigator> navigator;

    std::shared_ptr<ILayoutContext> layoutContext() override;
    void setLayoutContext(std::shared_ptr<ILayoutContext> context) override { layoutContext_ = std::move(context); }
    void layoutChildren() override;

    void addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts = {}) override;
    // Throws std::invalid_argument for an element that is not a display object of this layer.
    void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                      const Layouts& layouts = {}) override;
    std::shared_ptr<IVisualElement> removeElement(const std::shared_ptr<IVisualElement>& element) override;
    std::shared_ptr<IVisualElement> removeElementAt(std::size_t index) override;
    std::size_t numChildren() const override { return DisplayObjectContainer::numChildren(); }

    // The actual size once set, else the natural size of the content.
    double width() const override;
    double height() const override;
    double actualWidth() const { return actualWidth_; }
    double actualHeight() const { return actualHeight_; }
    // A number in either argument lays out every child, even when the size stays the same.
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
    std::string typeName() const override { return "Sprite"; }

private:
    static std::optional<platform::Rectangle>& currentScissor();
    // From the stage position of the local origin to that of the actual size's corner.
    platform::Rectangle clipRectangle(const platform::Matrix& toStage) const;
    void fitShield();
    // The content's bounds in the parent's coordinates, the shield left out.
    platform::Rectangle naturalBounds() const;

    std::shared_ptr<ILayoutContext> layoutContext_;
    double actualWidth_ = std::numeric_limits<double>::quiet_NaN();
    double actualHeight_ = std::numeric_limits<double>::quiet_NaN();
    bool clipContent_ = false;
    std::shared_ptr<platform::Quad> mouseShield_;
};

}  // namespace gaming
