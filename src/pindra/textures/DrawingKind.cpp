/*
 * Derives a drawing's short name from its qualified name and requests the artwork from its asset
 * path.
 */
#include "pindra/textures/DrawingKind.hpp"

#include "pindra/utils/StringUtil.hpp"

namespace pindra {

DrawingKind::DrawingKind(std::string qualifiedName, double designWidth, double designHeight, std::string assetPath)
    : qualifiedName_(std::move(qualifiedName)), designWidth_(designWidth), designHeight_(designHeight),
      assetPath_(std::move(assetPath)) {}

std::string DrawingKind::className() const { return StringUtil::withoutNamespace(qualifiedName_); }

// The kind keeps no reference to the result; each call asks the platform for the drawing again.
std::shared_ptr<const platform::VectorDrawing> DrawingKind::instantiate() const {
    return platform::VectorDrawing::loadDeferred(assetPath_);
}

}  // namespace pindra
