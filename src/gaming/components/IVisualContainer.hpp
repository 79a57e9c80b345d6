#pragma once

#include "gaming/components/IVisualElement.hpp"

#include <cstddef>
#include <memory>

namespace gaming {

// A visual element whose children are laid out in its layout context.
class IVisualContainer : public virtual IVisualElement {
public:
    // Created on first read when none was set; the one the container holds.
    virtual const std::shared_ptr<ILayoutContext>& layoutContext() = 0;
    virtual void setLayoutContext(std::shared_ptr<ILayoutContext> context) = 0;
    // The layout pass of every direct child that is a layout element, in child order.
    virtual void layoutChildren() = 0;

    virtual void addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts = {}) = 0;
    virtual void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                              const Layouts& layouts = {}) = 0;
    virtual std::shared_ptr<IVisualElement> removeElement(const std::shared_ptr<IVisualElement>& element) = 0;
    virtual std::shared_ptr<IVisualElement> removeElementAt(std::size_t index) = 0;
    // Every child, layout element or not.
    virtual std::size_t numChildren() const = 0;
};

}  // namespace gaming
