#pragma once

#include "gaming/layouts/LayoutUnits.hpp"

#include <memory>
#include <string>
#include <vector>

namespace gaming {

class ILayout;
class ILayoutContext;
class LayoutRecord;
class LayoutTarget;

using LayoutPtr = std::shared_ptr<ILayout>;
using Layouts = std::vector<LayoutPtr>;
// A layout function; its address is the key of the records it makes.
using LayoutFunc = LayoutRecord (*)(double);

// One layout record: a value in one unit, applied by its layout function's rule.
class ILayout {
public:
    virtual ~ILayout() = default;
    // context: the parent's; target: the pass's scratch values; targetContext: one on the element.
    virtual void layout(const ILayoutContext& context, LayoutTarget& target,
                        const ILayoutContext& targetContext) const = 0;
    virtual unsigned getOrder() const = 0;
    virtual double value() const = 0;
    virtual void setValue(double value) = 0;
    virtual const std::string& getUnits() const = 0;
    // The units as the conversions use them; records keep it beside the text.
    virtual LayoutUnit unit() const { return unitOf(getUnits()); }
    virtual LayoutFunc getGlobalFunc() const = 0;
    // Whether applying the record only reads the contexts and the target and writes the target,
    // so that no element changes while a pass applies it.
    virtual bool onlyWritesTheTarget() const { return false; }
};

// The unit selectors of a fresh record; each sets the units and answers the record.
class ILayoutUnits {
public:
    virtual ~ILayoutUnits() = default;
    virtual LayoutPtr px() = 0;
    virtual LayoutPtr pct() = 0;
    virtual LayoutPtr inch() = 0;
    virtual LayoutPtr acpx() = 0;
    virtual LayoutPtr rcpx() = 0;
};

}  // namespace gaming
