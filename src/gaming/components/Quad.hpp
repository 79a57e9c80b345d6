#pragma once

#include "gaming/components/DisplayElement.hpp"

#include "platform/display/Quad.hpp"

#include <cstdint>

namespace gaming {

// A plain coloured rectangle, 1 × 1 until its layouts size it.
class Quad : public DisplayElement<platform::Quad> {
public:
    explicit Quad(std::uint32_t color = 0xFFFFFF, bool premultipliedAlpha = true)
        : DisplayElement(1, 1, color), premultipliedAlpha_(premultipliedAlpha) {}
    bool premultipliedAlpha() const { return premultipliedAlpha_; }

private:
    bool premultipliedAlpha_;
};

}  // namespace gaming
