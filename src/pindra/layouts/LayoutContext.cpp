/*
 * Answers layout values from the context's own fields, asking the global context when one is
 * unset, and works out which part of a raster the stage shows. The four getters share one pattern:
 * test for unset, ask fallback(), store the answer in the mutable field. getTextureRect takes its
 * alignments through those getters, so a call can fill them in as well.
 */
#include "pindra/layouts/LayoutContext.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/utils/AlignUtil.hpp"

#include <algorithm>
#include <cmath>

namespace pindra {

LayoutContext::LayoutContext(std::string vAlign, std::string hAlign)
    : vAlign_(std::move(vAlign)), hAlign_(std::move(hAlign)) {}

LayoutContext LayoutContext::withDesignSize(double designWidth, double designHeight, std::string vAlign,
                                            std::string hAlign) {
    LayoutContext context(std::move(vAlign), std::move(hAlign));
    context.designWidth_ = designWidth;
    context.designHeight_ = designHeight;
    return context;
}

// Returns null when the global context is this very object; otherwise an unset value there would
// make its getter call itself without end.
const LayoutContext* LayoutContext::fallback() const {
    if (!Pindra::hasCurrent()) return nullptr;
    const LayoutContext* global = Pindra::current().layoutContext().get();
    return global == this ? nullptr : global;
}

double LayoutContext::designWidth() const {
    // Without a current Pindra the field stays not-a-number, so a later read tries again.
    if (std::isnan(designWidth_))
        if (const LayoutContext* global = fallback()) designWidth_ = global->designWidth();
    return designWidth_;
}

double LayoutContext::designHeight() const {
    if (std::isnan(designHeight_))
        if (const LayoutContext* global = fallback()) designHeight_ = global->designHeight();
    return designHeight_;
}

const std::string& LayoutContext::vAlign() const {
    if (vAlign_.empty())
        if (const LayoutContext* global = fallback()) vAlign_ = global->vAlign();
    return vAlign_;
}

const std::string& LayoutContext::hAlign() const {
    if (hAlign_.empty())
        if (const LayoutContext* global = fallback()) hAlign_ = global->hAlign();
    return hAlign_;
}

double LayoutContext::dpi() const {
    return Pindra::hasCurrent() ? Pindra::current().dpi() : std::numeric_limits<double>::quiet_NaN();
}

Rectangle LayoutContext::getTextureRect(double width, double height, const std::string& vAlign,
                                        const std::string& hAlign) const {
    const Pindra& pindra = Pindra::current();
    const std::string& v = vAlign.empty() ? this->vAlign() : vAlign;
    const std::string& h = hAlign.empty() ? this->hAlign() : hAlign;
    const double stageWidth = pindra.stageWidth() / pindra.contentScale();
    const double stageHeight = pindra.stageHeight() / pindra.contentScale();
    // The larger quotient makes the window fit inside the raster on both axes. A 1000 × 500 stage
    // over a 2000 × 2000 raster gives max(0.5, 0.25) = 0.5, hence a 2000 × 1000 window.
    const double ratio = std::max(stageWidth / width, stageHeight / height);
    Rectangle window;
    window.width = stageWidth / ratio;
    window.height = stageHeight / ratio;
    // Capped at zero, so the window never starts before the raster's left or top edge.
    window.x = std::min(0.0, AlignUtil::getHOffset(window.width, width, h));
    window.y = std::min(0.0, AlignUtil::getVOffset(window.height, height, v));
    return window;
}

}  // namespace pindra
