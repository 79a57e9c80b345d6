#pragma once

#include <limits>
#include <string>

namespace pindra {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The asset framework's design-size record. A value this context does not set (a design size of
// not-a-number, an empty alignment) is answered from the global context of `Pindra::current()`
// and kept from that first read on, so later changes of the global context no longer reach it.
// The global context itself always carries every value and has no fallback.
class LayoutContext {
public:
    explicit LayoutContext(std::string vAlign = "center", std::string hAlign = "center");
    static LayoutContext withDesignSize(double designWidth, double designHeight, std::string vAlign = "center",
                                        std::string hAlign = "center");

    double designWidth() const;
    double designHeight() const;
    const std::string& vAlign() const;
    const std::string& hAlign() const;
    void setDesignWidth(double value) { designWidth_ = value; }
    void setDesignHeight(double value) { designHeight_ = value; }
    void setVAlign(std::string value) { vAlign_ = std::move(value); }
    void setHAlign(std::string value) { hAlign_ = std::move(value); }
    // The screen density of `Pindra::current()`; not-a-number without one.
    double dpi() const;

    // The part of a stage-covering raster of `width` × `height` pixels that the stage shows: the
    // largest rectangle of the stage's aspect ratio inside the raster, placed by the alignments
    // (empty ones are this context's own). x and y are minus the window's offset in the raster.
    Rectangle getTextureRect(double width, double height, const std::string& vAlign = "",
                             const std::string& hAlign = "") const;

private:
    // The context that answers for unset values, or none when this is the global one.
    const LayoutContext* fallback() const;

    static constexpr double NOT_SET = std::numeric_limits<double>::quiet_NaN();
    // Mutable: an unset value is filled in on its first read.
    mutable double designWidth_ = NOT_SET;
    mutable double designHeight_ = NOT_SET;
    mutable std::string vAlign_;
    mutable std::string hAlign_;
};

}  // namespace pindra
