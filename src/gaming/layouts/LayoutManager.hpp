#pragma once

#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/ILayout.hpp"
#include "gaming/layouts/LayoutTarget.hpp"

#include <memory>
#include <optional>
#include <string>

namespace gaming {

class IVisualElement;

class ILayoutManager {
public:
    virtual ~ILayoutManager() = default;
    virtual void layout() = 0;
};

// One element's records, at most one per layout function, kept in ascending order, and the pass
// that writes position, size and pivots into the element.
class LayoutManager : public ILayoutManager {
public:
    explicit LayoutManager(IVisualElement& element) : element_(element), own_(&element) {}
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    // Each record replaces the one of its function; the list is then sorted (stable) by order.
    void addLayouts(const Layouts& layouts);
    void removeLayout(LayoutFunc layoutFunc);
    Layouts getLayouts() const { return *layouts_; }
    LayoutPtr getLayout(LayoutFunc layoutFunc) const;
    // Changes the value of the function's record, or adds a new one in `units`; then lays the
    // element out when it has a parent context.
    void setLayoutValue(LayoutFunc layoutFunc, double value, const std::optional<std::string>& units = std::nullopt);
    void layout() override;

private:
    IVisualElement& element_;
    LayoutTarget target_;
    BasicLayoutContext own_;
    // Replaced, never changed in place: a pass keeps the list it started with (a record may lay
    // out other elements, or this one) at the cost of one reference instead of a copy per pass.
    std::shared_ptr<const Layouts> layouts_ = std::make_shared<const Layouts>();
};

}  // namespace gaming
