#pragma once

#include "platform/render/RenderBackend.hpp"

#include <vector>

namespace platform {

// SDL 2.26's software renderer overflows a 32-bit product of a textured triangle's doubled area
// and its texture's side, and crashes on a triangle that covers most of a large stage. Such
// triangles are cut at their edges' midpoints until each is small enough; colours and texture
// coordinates are interpolated linearly, so the picture is the same. The two halves of a quad have
// the same area and so are cut alike, leaving no cracks along their shared edge.
class SoftwareGeometry {
public:
    // The largest doubled area, in square pixels, times the texture's longer side that the
    // software renderer draws safely (half of where it overflows).
    static constexpr double SAFE_PRODUCT = 536870912.0;  // 2^29

    // Whether any triangle of the list needs cutting for a texture whose longer side is `textureSide`.
    static bool needsSplit(const std::vector<Vertex>& vertices, const std::vector<int>& indices, int textureSide);

    // The triangles of the list, each cut as often as its size needs; vertices of cut triangles are
    // appended after the originals.
    static void split(std::vector<Vertex>& vertices, std::vector<int>& indices, int textureSide);
};

}  // namespace platform
