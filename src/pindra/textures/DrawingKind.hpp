#pragma once

#include "platform/vector/VectorDrawing.hpp"

#include <memory>
#include <string>

namespace pindra {

// A kind of vector artwork made at the design size: it can be instantiated (read from its SVG
// file in the application files) and knows its design width and height in design pixels. Texture
// bundles register and look up vector textures by their kind; inside an atlas a kind's region is
// named by its short name, the qualified name without its namespace part.
class DrawingKind {
public:
    // `qualifiedName` as a type name, e.g. "game::buttons::PlayUpButton".
    DrawingKind(std::string qualifiedName, double designWidth, double designHeight, std::string assetPath);
    virtual ~DrawingKind() = default;

    const std::string& qualifiedName() const { return qualifiedName_; }
    // "PlayUpButton" for "game::buttons::PlayUpButton".
    std::string className() const;
    double designWidth() const { return designWidth_; }
    double designHeight() const { return designHeight_; }
    const std::string& assetPath() const { return assetPath_; }

    // The file is read now and parsed on first use, on whichever thread draws it first. A drawing
    // that cannot be read is logged and comes back empty: it draws nothing.
    virtual std::shared_ptr<const platform::VectorDrawing> instantiate() const;

private:
    std::string qualifiedName_;
    double designWidth_;
    double designHeight_;
    std::string assetPath_;
};

using DrawingKindPtr = std::shared_ptr<const DrawingKind>;

}  // namespace pindra
