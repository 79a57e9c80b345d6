#pragma once

#include "gaming/binding/Value.hpp"
#include "gaming/components/IVisualElement.hpp"

namespace gaming {

// One element of a list, shown by a data renderer.
class IItemRenderer : public virtual IVisualElement {
public:
    virtual void prepare(const Value& data) = 0;
    // Taken out of use.
    virtual void release() = 0;
};

}  // namespace gaming
