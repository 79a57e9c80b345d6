/*
 * Draws a small texture atlas pixel by pixel and writes the XML that names its rectangles. Shapes
 * are predicates that say whether a point lies inside; paint samples them and blends the result
 * into the page. makeDemoAtlas reserves each rectangle through one lambda that also records it, so
 * the descriptor lists the same rectangles that were painted. Later paints cover earlier ones,
 * which makes the order of the calls part of the picture.
 */
#include "game/demo/DemoArt.hpp"

#include <cmath>
#include <functional>
#include <sstream>

namespace game::demo {

namespace {

using Inside = std::function<bool(double x, double y)>;

// Paints `colour` where `inside` holds, with 4 × 4 samples per pixel for soft edges.
void paint(platform::Raster& raster, int left, int top, int width, int height, std::uint32_t colour, const Inside& inside) {
    // The predicate gets coordinates local to the rectangle, so the same shape can be painted
    // anywhere on the page.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            if (hits == 0) continue;
            const std::uint32_t below = raster.at(left + x, top + y);
            const double a = hits / 16.0;
            // Over an empty pixel the paint's own colour stands in for the one below, so the
            // page's transparent white does not bleed into soft edges. With 8 of 16 hits on an
            // empty pixel the colour stays pure and alpha becomes 127.
            auto mix = [&](int shift) {
                const double under = (below >> 24) == 0 ? ((colour >> shift) & 0xFF) : ((below >> shift) & 0xFF);
                return static_cast<std::uint32_t>(std::lround(under * (1 - a) + ((colour >> shift) & 0xFF) * a)) << shift;
            };
            const auto alpha = static_cast<std::uint32_t>(std::min(255.0, (below >> 24) + a * 255 * (1 - (below >> 24) / 255.0)));
            raster.set(left + x, top + y, (alpha << 24) | mix(16) | mix(8) | mix(0));
        }
    }
}

Inside circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Corners point left and right and the flat sides lie at top and bottom: with r = 23 it reaches 23
// sideways but only about 19.9 up and down.
Inside hexagon(double cx, double cy, double r) {
    return [=](double x, double y) {
        const double dx = std::abs(x - cx), dy = std::abs(y - cy);
        return dy <= r * std::sqrt(3.0) / 2 && dx * std::sqrt(3.0) / 2 + dy / 2 <= r * std::sqrt(3.0) / 2;
    };
}

// Measures the distance to the nearest point of the box shrunk by r. For 160 × 56 with r = 16, the
// corner (0, 0) clamps to (16, 16) and fails, as 512 > 256, while (0, 28) just passes. std::clamp
// needs r to be no more than half of either side.
Inside roundedBox(double w, double h, double r) {
    return [=](double x, double y) {
        const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
        return x >= 0 && y >= 0 && x <= w && y <= h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

struct Region {
    std::string name;
    int x, y, w, h;
};

}  // namespace

DemoAtlas makeDemoAtlas() {
    DemoAtlas atlas;
    atlas.page = platform::Raster(256, 128, platform::TRANSPARENT_WHITE);
    std::vector<Region> regions;
    // Returns a copy, so a Region in use stays valid when a later push_back moves the vector's
    // storage.
    auto region = [&](std::string name, int x, int y, int w, int h) {
        regions.push_back({std::move(name), x, y, w, h});
        return regions.back();
    };

    const Region hex = region("hex", 0, 0, 48, 48);
    paint(atlas.page, hex.x, hex.y, hex.w, hex.h, 0xFFB8860B, hexagon(24, 24, 23));
    paint(atlas.page, hex.x, hex.y, hex.w, hex.h, 0xFFF5C542, hexagon(24, 24, 18));

    // Three frames of a bee beating its wings.
    for (int i = 0; i < 3; ++i) {
        // The frames start at x = 48, 88 and 128 and end at 168, where the dot begins.
        const Region bee = region("bee_" + std::to_string(i), 48 + i * 40, 0, 40, 40);
        const double lift = (i - 1) * 5.0;
        // The wings come first so that the body covers their lower parts.
        paint(atlas.page, bee.x, bee.y, bee.w, bee.h, 0xC0E8F4FF, circle(14, 12 + lift, 8));
        paint(atlas.page, bee.x, bee.y, bee.w, bee.h, 0xC0E8F4FF, circle(26, 12 + lift, 8));
        paint(atlas.page, bee.x, bee.y, bee.w, bee.h, 0xFFFFC61A, circle(20, 24, 11));
        // 121 is the body's radius of 11 squared, which keeps the stripes within the body.
        paint(atlas.page, bee.x, bee.y, bee.w, bee.h, 0xFF1A1A1A, [](double x, double y) {
            return (x - 20) * (x - 20) + (y - 24) * (y - 24) <= 121 && (std::abs(x - 16) < 2 || std::abs(x - 23) < 2);
        });
    }

    const Region dot = region("dot", 168, 0, 16, 16);
    paint(atlas.page, dot.x, dot.y, dot.w, dot.h, 0xFFFFFFFF, circle(8, 8, 7));

    const Region up = region("button_up", 0, 48, 160, 56);
    paint(atlas.page, up.x, up.y, up.w, up.h, 0xFF7A3E00, roundedBox(160, 56, 16));
    // The shift by (4, 3) leaves a dark rim of 4 at the sides, 3 at the top and 7 at the bottom,
    // since 56 - 3 - 46 = 7.
    paint(atlas.page, up.x, up.y, up.w, up.h, 0xFFE08A1E, [](double x, double y) { return roundedBox(152, 46, 12)(x - 4, y - 3); });

    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"demo\">\n";
    for (const auto& r : regions)
        xml << "  <SubTexture name=\"" << r.name << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w
            << "\" height=\"" << r.h << "\"/>\n";
    xml << "</TextureAtlas>\n";
    atlas.descriptor = xml.str();
    return atlas;
}

// The raw string needs its own delimiter because the transform attribute contains a parenthesis
// followed by a quote, which would end a plain one.
const char* const DEMO_FLOWER_SVG = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120.5" height="120.5" viewBox="0 0 120.5 120.5">
  <g transform="translate(60.25 60.25)">
    <ellipse cx="0" cy="-32" rx="17" ry="28" fill="#f06292"/>
    <ellipse cx="0" cy="32" rx="17" ry="28" fill="#f06292"/>
    <ellipse cx="-32" cy="0" rx="28" ry="17" fill="#ec407a"/>
    <ellipse cx="32" cy="0" rx="28" ry="17" fill="#ec407a"/>
    <circle cx="0" cy="0" r="18" fill="#ffca28" stroke="#8d6e63" stroke-width="3"/>
  </g>
</svg>)svg";

}  // namespace game::demo
