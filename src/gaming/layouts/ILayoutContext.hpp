/*
 * Lets layout rules ask for pixels without knowing how units, stage or alignment are worked out.
 */
#pragma once

#include "gaming/layouts/ILayout.hpp"

#include <string>

namespace gaming {

class IVisualElement;

// Converts record values into pixels of one container (its host).
class ILayoutContext {
public:
    virtual ~ILayoutContext() = default;
    virtual double getValueX(const ILayout& layout) const = 0;
    virtual double getValueY(const ILayout& layout) const = 0;
    // Kept apart from the position calls because one record can convert differently as a size:
    // BasicLayoutContext rounds sizes down.
    virtual double getValueWidth(const ILayout& layout) const = 0;
    virtual double getValueHeight(const ILayout& layout) const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Can be null, as BasicLayoutContext allows for.
    virtual IVisualElement* host() const = 0;
    virtual const std::string& hAlign() const = 0;
    virtual const std::string& vAlign() const = 0;
};

}  // namespace gaming
