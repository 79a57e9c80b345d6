#pragma once

#include "gaming/components/IVisualContainer.hpp"
#include "gaming/components/classic/ClassicElement.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

#include <limits>

namespace gaming {

// The container of the classic layer. Its children are laid out in its layout context; its size
// is its content's until set by a layout (then that size, without scaling the content).
class StageSprite : public ClassicElement<platform::DisplayObjectContainer>, public IVisualContainer {
public:
    StageSprite();

    std::shared_ptr<ILayoutContext> layoutContext() override;
    void setLayoutContext(std::shared_ptr<ILayoutContext> context) override { layoutContext_ = std::move(context); }
    void layoutChildren() override;

    // Lays the element out at once only when layouts are passed.
    void addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts = {}) override;
    void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                      const Layouts& layouts = {}) override;
    std::shared_ptr<IVisualElement> removeElement(const std::shared_ptr<IVisualElement>& element) override;
    std::shared_ptr<IVisualElement> removeElementAt(std::size_t index) override;
    std::size_t numChildren() const override { return DisplayObjectContainer::numChildren(); }

    double width() const override;
    double height() const override;
    // Sets the explicit size; when either is a number the children are laid out again.
    void setActualSize(double width, double height) override;

    std::string typeName() const override { return "StageSprite"; }

protected:
    // Called once, when the container is first attached to the stage, before any other listener.
    virtual void createChildren() {}

private:
    std::shared_ptr<ILayoutContext> layoutContext_;
    double explicitWidth_ = std::numeric_limits<double>::quiet_NaN();
    double explicitHeight_ = std::numeric_limits<double>::quiet_NaN();
    platform::ScopedListener firstAttach_;
};

}  // namespace gaming
