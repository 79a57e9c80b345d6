/*
 * Routes the record operations of a visual element to the one layout manager built with it, and
 * layout() runs the pass on that same manager. The plain setters for position, size and pivots
 * throw instead of placing anything. The setActual methods stay abstract here, so a subclass
 * decides how a computed placement is applied.
 */
#pragma once

#include "gaming/components/IVisualElement.hpp"
#include "gaming/layouts/LayoutManager.hpp"

namespace gaming {

// The part every visual element shares: its layout manager, the record operations forwarded to
// it, and the refusal of direct placement.
class LayoutElement : public virtual IVisualElement {
public:
    static constexpr const char* FORBIDDEN = "Forbidden, use layouts";

    void layout() override { layoutManager_.layout(); }
    ILayoutManager& addLayout(const Layouts& layouts) override;
    ILayoutManager& removeLayout(LayoutFunc layoutFunc) override;
    Layouts getLayouts() const override { return layoutManager_.getLayouts(); }
    LayoutPtr getLayout(LayoutFunc layoutFunc) const override { return layoutManager_.getLayout(layoutFunc); }
    void setLayoutValue(LayoutFunc layoutFunc, double value,
                        const std::optional<std::string>& units = std::nullopt) override {
        layoutManager_.setLayoutValue(layoutFunc, value, units);
    }

    // The message comes from a virtual method, so a subclass can change the wording but not the
    // refusal.
    void setX(double) override { refuse(positionMessage()); }
    void setY(double) override { refuse(positionMessage()); }
    void setWidth(double) override { refuse(sizeMessage()); }
    void setHeight(double) override { refuse(sizeMessage()); }
    void setPivotX(double) override { refuse(FORBIDDEN); }
    void setPivotY(double) override { refuse(FORBIDDEN); }

protected:
    // The manager receives a reference to an element whose derived parts are not built yet.
    LayoutElement() : layoutManager_(*this) {}
    LayoutManager& layoutManager() { return layoutManager_; }
    // The application object names its own placement operations instead.
    virtual const char* positionMessage() const { return FORBIDDEN; }
    virtual const char* sizeMessage() const { return FORBIDDEN; }

private:
    [[noreturn]] static void refuse(const char* message);
    LayoutManager layoutManager_;
};

}  // namespace gaming
