#pragma once

#include "gaming/layouts/ILayout.hpp"

#include <memory>
#include <optional>
#include <string>

namespace gaming {

class ILayoutContext;
class ILayoutManager;

// What `parentContext` answers for an element without a parent.
inline const std::shared_ptr<ILayoutContext> NO_LAYOUT_CONTEXT;

struct ElementSize {
    double width = 0;
    double height = 0;
};

// The contract of every visual component of both display layers: placed only by layout records.
class IVisualElement {
public:
    virtual ~IVisualElement() = default;

    virtual void layout() = 0;
    virtual ILayoutManager& addLayout(const Layouts& layouts) = 0;
    virtual ILayoutManager& removeLayout(LayoutFunc layoutFunc) = 0;
    virtual Layouts getLayouts() const = 0;
    virtual LayoutPtr getLayout(LayoutFunc layoutFunc) const = 0;
    virtual void setLayoutValue(LayoutFunc layoutFunc, double value,
                                const std::optional<std::string>& units = std::nullopt) = 0;
    // The parent container's layout context; none without a parent. A reference to the one the
    // parent holds: every layout pass asks, and copying a shared pointer costs two atomic operations.
    virtual const std::shared_ptr<ILayoutContext>& parentContext() const = 0;

    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Both at once, for an element that measures its content for each.
    virtual ElementSize size() const { return {width(), height()}; }
    virtual double pivotX() const = 0;
    virtual double pivotY() const = 0;
    // Direct placement is refused: each throws std::logic_error.
    virtual void setX(double value) = 0;
    virtual void setY(double value) = 0;
    virtual void setWidth(double value) = 0;
    virtual void setHeight(double value) = 0;
    virtual void setPivotX(double value) = 0;
    virtual void setPivotY(double value) = 0;

    virtual double rotation() const = 0;
    virtual void setRotation(double radians) = 0;

    // NaN leaves that coordinate unchanged.
    virtual void setActualPosition(double x, double y) = 0;
    virtual void setActualSize(double width, double height) = 0;
    virtual void setActualPivots(double pivotX, double pivotY) = 0;
};

}  // namespace gaming
