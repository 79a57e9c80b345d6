#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/textures/Texture.hpp"

#include <cstdint>
#include <memory>

namespace platform {

class Painter;

// A soft halo of one colour around what an object draws, drawn beneath it: the object's alpha,
// blurred and tinted. It is built once and kept until the parameters, the object's size, its
// shown scale, its texture or its texture's pixels change (or the storage is lost).
class GlowFilter {
public:
    // `blur` is the reach of the halo in points.
    GlowFilter(std::uint32_t color = 0xFFFF00, double alpha = 1, double blur = 4);

    std::uint32_t color() const { return color_; }
    double alpha() const { return alpha_; }
    double blur() const { return blur_; }
    void setColor(std::uint32_t rgb);
    void setAlpha(double alpha);
    void setBlur(double blur);

    void drawBeneath(DisplayObject& object, Painter& painter, const RenderState& state);
    // How many times the halo was built (each build costs an offscreen pass).
    int builds() const { return builds_; }

private:
    struct Key {
        Rectangle bounds;
        double resolution = 0;
        DisplayObject::ContentVersion content;
        bool operator==(const Key&) const = default;
    };
    void build(DisplayObject& object, Painter& painter, const Key& key);

    std::uint32_t color_;
    double alpha_;
    double blur_;
    std::shared_ptr<ConcreteTexture> halo_;
    Rectangle haloBox_;
    Key key_;
    int builds_ = 0;
};

// Blurs the alpha of 0xAARRGGBB pixels in place (three box passes, close to a Gaussian).
void blurAlpha(std::vector<std::uint32_t>& pixels, int width, int height, int radius);

}  // namespace platform
