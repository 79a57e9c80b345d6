/*
 * Fills rows from left to right for each power-of-two page width from 64 up to the limit, and
 * keeps the layout with the smallest page area. Each width is tried independently, and its height
 * follows from the rows it needs.
 */
#include "ShelfPacker.hpp"

#include <algorithm>
#include <numeric>

namespace fontgen {

namespace {

int powerOfTwoAtLeast(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

// Rows of rectangles of falling height, for a page of the given width; the
// page height it needs, or nullopt when a rectangle is wider than the page.
std::optional<Packing> packRows(const std::vector<Size>& sizes, int spacing, int pageWidth) {
    // Sorts indices instead of the sizes, so each position can be stored under its caller's index.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
    Packing packing;
    packing.pageWidth = pageWidth;
    packing.positions.resize(sizes.size());
    int x = spacing, y = spacing, rowHeight = 0;
    for (std::size_t i : order) {
        const Size& size = sizes[i];
        // Past this check, a rectangle is sure to fit at the start of a fresh row.
        if (size.width + 2 * spacing > pageWidth) return std::nullopt;
        if (x + size.width + spacing > pageWidth) {
            x = spacing;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        packing.positions[i] = {x, y};
        x += size.width + spacing;
        rowHeight = std::max(rowHeight, size.height);
    }
    // With the last row at y = 14, height 8 and spacing 2, the 24 pixels needed become 32.
    packing.pageHeight = powerOfTwoAtLeast(y + rowHeight + spacing);
    return packing;
}

} // namespace

std::optional<Packing> packOnPage(const std::vector<Size>& sizes, int spacing, int maxSide) {
    std::optional<Packing> best;
    for (int width = 64; width <= maxSide; width *= 2) {
        auto packing = packRows(sizes, spacing, width);
        if (!packing || packing->pageHeight > maxSide) continue;
        auto area = [](const Packing& p) { return long(p.pageWidth) * p.pageHeight; };
        // On equal areas the narrower page stays: 64×128 is not replaced by 128×64.
        if (!best || area(*packing) < area(*best)) best = packing;
    }
    return best;
}

} // namespace fontgen
