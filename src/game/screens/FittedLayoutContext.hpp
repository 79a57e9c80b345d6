#pragma once

#include "gaming/layouts/ILayoutContext.hpp"

#include <memory>
#include <optional>

namespace game {

// The design canvas fitted inside the stage instead of covering it: design lengths ("rcpx") and
// design points ("acpx") scale by min(stage width / design width, stage height / design height),
// so a screen composed on the portrait canvas keeps every element on the stage whatever its
// shape; on a landscape stage it stands as a column in the middle. Every other unit, and every
// value once in pixels, goes through the wrapped context (a list keeps subtracting its scroll).
class FittedLayoutContext : public gaming::ILayoutContext {
public:
    explicit FittedLayoutContext(std::shared_ptr<gaming::ILayoutContext> wrapped);

    // The fitted design scale factor of the current stage.
    static double scaleFactor();

    double getValueX(const gaming::ILayout& layout) const override;
    double getValueY(const gaming::ILayout& layout) const override;
    double getValueWidth(const gaming::ILayout& layout) const override;
    double getValueHeight(const gaming::ILayout& layout) const override;
    double width() const override { return wrapped_->width(); }
    double height() const override { return wrapped_->height(); }
    gaming::IVisualElement* host() const override { return wrapped_->host(); }
    const std::string& hAlign() const override { return wrapped_->hAlign(); }
    const std::string& vAlign() const override { return wrapped_->vAlign(); }

private:
    enum class Axis { X, Y };
    using Conversion = double (gaming::ILayoutContext::*)(const gaming::ILayout&) const;
    // The value in stage pixels when its unit is a design unit; none otherwise.
    std::optional<double> inPixels(const gaming::ILayout& layout, Axis axis) const;
    // The wrapped context's conversion of the record, or of its value in pixels.
    double through(Conversion conversion, const gaming::ILayout& layout, Axis axis) const;

    std::shared_ptr<gaming::ILayoutContext> wrapped_;
};

}  // namespace game
