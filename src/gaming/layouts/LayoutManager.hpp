#pragma once

#include "gaming/components/IVisualElement.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/ILayout.hpp"
#include "gaming/layouts/LayoutTarget.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gaming {

class ILayoutManager {
public:
    virtual ~ILayoutManager() = default;
    virtual void layout() = 0;
};

// One element's records, at most one per layout function, kept in ascending order, and the pass
// that writes position, size and pivots into the element.
class LayoutManager : public ILayoutManager {
public:
    explicit LayoutManager(IVisualElement& element) : element_(element), own_(element, size_) {}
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
    // The element's own context during a pass: the parent's alignments, and the element's size as
    // it stood when the pass began, which is what pivots in "pct" take; the pass measures it once
    // at most, as measuring costs more than the records.
    class PassContext : public BasicLayoutContext {
    public:
        PassContext(IVisualElement& element, const PassSize& size) : BasicLayoutContext(&element), size_(size) {}
        void begin(const ILayoutContext& parent) { parent_ = &parent; }
        double width() const override { return size_.get().width; }
        double height() const override { return size_.get().height; }
        const std::string& hAlign() const override { return parent_ ? parent_->hAlign() : BasicLayoutContext::hAlign(); }
        const std::string& vAlign() const override { return parent_ ? parent_->vAlign() : BasicLayoutContext::vAlign(); }

    private:
        const ILayoutContext* parent_ = nullptr;
        const PassSize& size_;
    };

    IVisualElement& element_;
    PassSize size_;
    LayoutTarget target_;
    PassContext own_;
    // Replaced, never changed in place: a pass keeps the list it started with (a record may lay
    // out other elements, or this one). A pass reads the list without taking a reference, which
    // would cost two atomic operations per pass; a list replaced while passes run is kept here
    // until they end.
    void replaceLayouts(std::shared_ptr<const Layouts> next);
    // The record of that function in the list, or none.
    const LayoutPtr* find(LayoutFunc layoutFunc) const;
    std::shared_ptr<const Layouts> layouts_ = std::make_shared<const Layouts>();
    // Whether every record of the list only writes the pass's target: then the element's size
    // is measured only when a record reads it.
    bool layoutsOnlyWriteTheTarget_ = true;
    std::vector<std::shared_ptr<const Layouts>> replacedDuringPasses_;
    int runningPasses_ = 0;
};

}  // namespace gaming
