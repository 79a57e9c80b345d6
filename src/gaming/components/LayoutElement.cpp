/*
 * Hands record changes to the element's own manager and returns that manager for further calls;
 * refuse turns a message into a std::logic_error.
 */
#include "gaming/components/LayoutElement.hpp"

#include <stdexcept>

namespace gaming {

ILayoutManager& LayoutElement::addLayout(const Layouts& layouts) {
    layoutManager_.addLayouts(layouts);
    return layoutManager_;
}

ILayoutManager& LayoutElement::removeLayout(LayoutFunc layoutFunc) {
    layoutManager_.removeLayout(layoutFunc);
    return layoutManager_;
}

void LayoutElement::refuse(const char* message) { throw std::logic_error(message); }

}  // namespace gaming
