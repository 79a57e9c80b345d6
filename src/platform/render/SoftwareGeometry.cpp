/*
 * Cuts big textured triangles into smaller ones until area times texture side falls below
 * SAFE_PRODUCT. needsSplit is the test to run first, as it changes nothing and stops at the first
 * triangle that is too big. split then rewrites the index list, adding new corners behind the
 * existing vertices so that old indices stay valid.
 */
#include "platform/render/SoftwareGeometry.hpp"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// The cross product of two edges, made positive so the winding does not matter: legs of 100 and 50
// give 5000.
double doubledArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y));
}

// The added 1 rounds halves up: 0 and 255 give 128.
std::uint8_t mix(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((int(a) + int(b) + 1) / 2); }

Vertex midpoint(const Vertex& a, const Vertex& b) {
    return {(a.x + b.x) / 2,
            (a.y + b.y) / 2,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            {(a.uv.u + b.uv.u) / 2, (a.uv.v + b.uv.v) / 2}};
}

// How many times a triangle is cut in four: each cut quarters its area.
int cutsFor(double area, int textureSide) {
    int cuts = 0;
    // A product of five times the limit falls to 1.25 and then 0.3125 times, so two cuts, or 16
    // triangles. One exactly at the limit is still cut.
    for (double product = area * textureSide; product >= SoftwareGeometry::SAFE_PRODUCT; product /= 4) ++cuts;
    return cuts;
}

int append(std::vector<Vertex>& vertices, const Vertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size() - 1);
}

void cut(std::vector<Vertex>& vertices, std::vector<int>& out, int a, int b, int c, int cuts) {
    if (cuts == 0) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Corners are passed as indices because appending may move the vertices in memory.
    const int ab = append(vertices, midpoint(vertices[a], vertices[b]));
    const int bc = append(vertices, midpoint(vertices[b], vertices[c]));
    const int ca = append(vertices, midpoint(vertices[c], vertices[a]));
    cut(vertices, out, a, ab, ca, cuts - 1);
    cut(vertices, out, ab, b, bc, cuts - 1);
    cut(vertices, out, ca, bc, c, cuts - 1);
    // The middle triangle; all four keep the winding of the one they came from.
    cut(vertices, out, ab, bc, ca, cuts - 1);
}

}  // namespace

bool SoftwareGeometry::needsSplit(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                                  int textureSide) {
    // Indices left over after the last full three are skipped, and an empty list needs no cut.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const double area = doubledArea(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        if (cutsFor(area, textureSide) > 0) return true;
    }
    return false;
}

void SoftwareGeometry::split(std::vector<Vertex>& vertices, std::vector<int>& indices, int textureSide) {
    std::vector<int> out;
    out.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        cut(vertices, out, a, b, c, cutsFor(doubledArea(vertices[a], vertices[b], vertices[c]), textureSide));
    }
    indices = std::move(out);
}

}  // namespace platform
