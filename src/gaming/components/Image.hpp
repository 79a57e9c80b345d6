#pragma once

#include "gaming/components/DisplayElement.hpp"

#include "platform/display/Image.hpp"

#include <memory>
#include <string>

namespace gaming {

namespace ImageFillMode {
inline constexpr const char* SCALE = "scale";
inline constexpr const char* CLIP = "clip";
}  // namespace ImageFillMode

// A texture shown at the content scale factor: either stretched over the image's box ("scale")
// or cut to the box, aligned inside the texture ("clip"). Pivots are given and read in the same
// units as the image's size.
class Image : public DisplayElement<platform::Image> {
public:
    explicit Image(std::shared_ptr<platform::Texture> texture);

    const std::shared_ptr<platform::Texture>& baseTexture() const { return baseTexture_; }
    const std::string& fillMode() const { return fillMode_; }
    const std::string& hAlign() const { return hAlign_; }
    const std::string& vAlign() const { return vAlign_; }
    void setFillMode(const std::string& fillMode, const std::string& hAlign = "left", const std::string& vAlign = "top");

    void setActualSize(double width, double height) override;
    void setActualPivots(double pivotX, double pivotY) override;
    double pivotX() const override;
    double pivotY() const override;

    // The image's own layout manager.
    LayoutManager& layoutManager() { return LayoutElement::layoutManager(); }

private:
    void cutWindow();

    std::shared_ptr<platform::Texture> baseTexture_;
    std::string fillMode_ = ImageFillMode::SCALE;
    std::string hAlign_ = "left";
    std::string vAlign_ = "top";
};

}  // namespace gaming
