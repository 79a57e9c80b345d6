/*
 * Packs drawings into one atlas by trial: sizes are rounded up to whole units, put in a fixed
 * order from tall to short, and shelf-packed once for each candidate row width. The best layout by
 * area, then by longer side, supplies the regions. Sorting works on indices only, so each trial
 * writes positions into a copy that keeps the input order, and the descriptor lists regions in
 * that order too.
 */
#include "AtlasPacker.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace atlaspacker {

namespace {

struct Layout {
    std::vector<Region> regions;
    long long area = 0;
    int width = 0;
    int height = 0;
};

// Shelf packing, tallest drawings first: rows of regions left to right, each row as high as its
// first (tallest) region.
std::optional<Layout> packIntoWidth(const std::vector<Region>& sized, const std::vector<size_t>& order,
                                    int shelfWidth, const PackOptions& options) {
    Layout layout;
    layout.regions = sized;
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t index : order) {
        Region& region = layout.regions[index];
        if (region.width > shelfWidth) {
            return std::nullopt;
        }
        // A region that starts a row is not wrapped, since its width was checked above. x already
        // includes the padding: with width 64 and padding 4, two regions of 30 share a row, as 34
        // + 30 is exactly 64.
        if (x > 0 && x + region.width > shelfWidth) {
            y += shelfHeight + options.padding;
            x = 0;
            shelfHeight = 0;
        }
        region.x = x;
        region.y = y;
        x += region.width + options.padding;
        shelfHeight = std::max(shelfHeight, region.height);
        // Measures the extent really used, without trailing padding, so it can be smaller than
        // shelfWidth.
        layout.width = std::max(layout.width, region.x + region.width);
        layout.height = std::max(layout.height, region.y + region.height);
    }
    if (layout.height > options.maxSide || layout.width > options.maxSide) {
        return std::nullopt;
    }
    // Widening before the multiplication keeps the product out of int range limits.
    layout.area = static_cast<long long>(layout.width) * layout.height;
    return layout;
}

bool better(const Layout& candidate, const Layout& best) {
    if (candidate.area != best.area) {
        return candidate.area < best.area;
    }
    return std::max(candidate.width, candidate.height) < std::max(best.width, best.height);
}

}  // namespace

std::optional<std::vector<Region>> pack(const std::vector<Drawing>& drawings, const PackOptions& options) {
    std::vector<Region> sized;
    sized.reserve(drawings.size());
    for (const Drawing& drawing : drawings) {
        sized.push_back({drawing.name, 0, 0, static_cast<int>(std::ceil(drawing.width)),
                         static_cast<int>(std::ceil(drawing.height))});
    }
    std::vector<size_t> order(sized.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Drawings of equal height and width keep their input order, which makes the result
    // repeatable.
    std::stable_sort(order.begin(), order.end(), [&sized](size_t a, size_t b) {
        if (sized[a].height != sized[b].height) {
            return sized[a].height > sized[b].height;
        }
        return sized[a].width > sized[b].width;
    });

    std::optional<Layout> best;
    for (int shelfWidth = 64; shelfWidth <= options.maxSide; shelfWidth += 4) {
        std::optional<Layout> candidate = packIntoWidth(sized, order, shelfWidth, options);
        // On a full tie the earlier, narrower shelf width stays. An empty input yields an empty
        // layout of area 0, not a failure.
        if (candidate && (!best || better(*candidate, *best))) {
            best = std::move(candidate);
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return best->regions;
}

std::string descriptorXml(const std::vector<Region>& regions) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas>\n";
    for (const Region& region : regions) {
        xml << "  <SubTexture name=\"" << region.name << "\" x=\"" << region.x << "\" y=\""
            << region.y << "\" width=\"" << region.width << "\" height=\""
            << region.height << "\"/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

}  // namespace atlaspacker
