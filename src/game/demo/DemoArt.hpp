#pragma once

#include "platform/graphics/Raster.hpp"

#include <string>

namespace game::demo {

// The demo's pictures, drawn in code: one atlas page with its descriptor, and one SVG drawing for
// the classic layer.
struct DemoAtlas {
    platform::Raster page;
    std::string descriptor;
};
DemoAtlas makeDemoAtlas();
extern const char* const DEMO_FLOWER_SVG;

}  // namespace game::demo
