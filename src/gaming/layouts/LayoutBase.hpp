#pragma once

#include "gaming/layouts/ILayout.hpp"
#include "gaming/layouts/LayoutUnits.hpp"

namespace gaming {

// The shared part of every record; applying it does nothing, and its order is 0.
class LayoutBase : public ILayout, public ILayoutUnits, public std::enable_shared_from_this<LayoutBase> {
public:
    LayoutBase(double value, LayoutFunc globalFunc) : value_(value), globalFunc_(globalFunc) {}

    void layout(const ILayoutContext&, LayoutTarget&, const ILayoutContext&) const override {}
    unsigned getOrder() const override { return LayoutOrder::POSITION; }
    double value() const override { return value_; }
    void setValue(double value) override { value_ = value; }
    const std::string& getUnits() const override { return units_; }
    LayoutUnit unit() const override { return unit_; }
    LayoutFunc getGlobalFunc() const override { return globalFunc_; }

    LayoutPtr px() override { return withUnits(LayoutUnits::PX); }
    LayoutPtr pct() override { return withUnits(LayoutUnits::PCT); }
    LayoutPtr inch() override { return withUnits(LayoutUnits::INCH); }
    LayoutPtr acpx() override { return withUnits(LayoutUnits::ACPX); }
    LayoutPtr rcpx() override { return withUnits(LayoutUnits::RCPX); }
    // Any unit text; texts other than the five convert as "px".
    LayoutPtr withUnits(std::string units) {
        units_ = std::move(units);
        unit_ = unitOf(units_);
        return shared_from_this();
    }

private:
    // What a pass and a lookup read first, next to the object's start: records are many, each an
    // allocation of its own, and a pass reads them all.
    double value_;
    LayoutFunc globalFunc_;
    LayoutUnit unit_ = LayoutUnit::Px;
    std::string units_ = LayoutUnits::PX;
};

// What a layout function answers: a fresh record, to be given a unit by a selector
// (`$width(191).rcpx()`) or used as it is, in "px".
class LayoutRecord {
public:
    explicit LayoutRecord(std::shared_ptr<LayoutBase> record) : record_(std::move(record)) {}

    LayoutPtr px() const { return record_->px(); }
    LayoutPtr pct() const { return record_->pct(); }
    LayoutPtr inch() const { return record_->inch(); }
    LayoutPtr acpx() const { return record_->acpx(); }
    LayoutPtr rcpx() const { return record_->rcpx(); }
    LayoutPtr withUnits(std::string units) const { return record_->withUnits(std::move(units)); }

    operator LayoutPtr() const { return record_; }  // NOLINT: a record without a selector is in "px"

private:
    std::shared_ptr<LayoutBase> record_;
};

}  // namespace gaming
