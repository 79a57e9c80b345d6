#pragma once

#include "gaming/components/IVisualElement.hpp"
#include "gaming/layouts/LayoutManager.hpp"

namespace gaming {

// One slot of a template: only a list of records, handed as they are to the elements placed in
// it. As an element it does nothing and reports 0 or none.
class PlaceHolder : public IVisualElement {
public:
    // Appends the records. It has no manager of its own: the one answered serves nothing.
    ILayoutManager& addLayout(const Layouts& layouts) override {
        layouts_.insert(layouts_.end(), layouts.begin(), layouts.end());
        return inert_;
    }
    const Layouts& getLayoutArray() const { return layouts_; }

    void layout() override {}
    ILayoutManager& removeLayout(LayoutFunc) override { return inert_; }
    Layouts getLayouts() const override { return {}; }
    LayoutPtr getLayout(LayoutFunc) const override { return nullptr; }
    void setLayoutValue(LayoutFunc, double, const std::optional<std::string>& = std::nullopt) override {}
    const std::shared_ptr<ILayoutContext>& parentContext() const override { return NO_LAYOUT_CONTEXT; }

    double x() const override { return 0; }
    double y() const override { return 0; }
    double width() const override { return 0; }
    double height() const override { return 0; }
    double pivotX() const override { return 0; }
    double pivotY() const override { return 0; }
    void setX(double) override {}
    void setY(double) override {}
    void setWidth(double) override {}
    void setHeight(double) override {}
    void setPivotX(double) override {}
    void setPivotY(double) override {}
    double rotation() const override { return 0; }
    void setRotation(double) override {}
    void setActualPosition(double, double) override {}
    void setActualSize(double, double) override {}
    void setActualPivots(double, double) override {}

private:
    class InertManager : public ILayoutManager {
    public:
        void layout() override {}
    };
    Layouts layouts_;
    InertManager inert_;
};

}  // namespace gaming
