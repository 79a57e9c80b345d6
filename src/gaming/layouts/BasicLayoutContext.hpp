#pragma once

#include "gaming/layouts/ILayoutContext.hpp"

#include <string>

namespace gaming {

// Converts records through the unit table: the design canvas, scaled by f to cover the stage and
// aligned by hAlign and vAlign, is the frame of "acpx"; "rcpx" only scales by f.
class BasicLayoutContext : public ILayoutContext {
public:
    explicit BasicLayoutContext(IVisualElement* host, std::string hAlign = "center", std::string vAlign = "center");

    double getValueX(const ILayout& layout) const override { return getValueXInternal(layout); }
    double getValueY(const ILayout& layout) const override { return getValueYInternal(layout); }
    // "acpx" and "rcpx": floor(f * value); other units: the position rounded down.
    double getValueWidth(const ILayout& layout) const override;
    double getValueHeight(const ILayout& layout) const override;
    double width() const override;
    double height() const override;
    IVisualElement* host() const override { return host_; }
    const std::string& hAlign() const override { return hAlign_; }
    const std::string& vAlign() const override { return vAlign_; }
    void setHAlign(std::string align) { hAlign_ = std::move(align); }
    void setVAlign(std::string align) { vAlign_ = std::move(align); }

    // From pixels back to a value in the units.
    double toLayoutValueX(double value, const std::string& units) const;
    double toLayoutValueY(double value, const std::string& units) const;

protected:
    double getValueXInternal(const ILayout& layout) const;
    double getValueYInternal(const ILayout& layout) const;
    // max(stage width / design width, stage height / design height), read afresh every time.
    double designScaleFactor() const;
    double getTextureShiftX(double width) const;
    double getTextureShiftY(double height) const;

private:
    enum class Axis { X, Y };
    double position(const ILayout& layout, Axis axis) const;
    double size(const ILayout& layout, Axis axis) const;
    double toLayoutValue(double value, const std::string& units, Axis axis) const;
    double hostLength(Axis axis) const { return axis == Axis::X ? width() : height(); }
    // How far the design canvas, scaled by f, is shifted by the alignment along the axis.
    double shift(Axis axis, double f) const;

    IVisualElement* host_;
    std::string hAlign_;
    std::string vAlign_;
};

}  // namespace gaming
