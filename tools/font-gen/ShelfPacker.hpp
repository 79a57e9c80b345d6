#pragma once

#include <optional>
#include <vector>

namespace fontgen {

struct Size {
    int width = 0, height = 0;
};

struct Position {
    int x = 0, y = 0;
};

struct Packing {
    int pageWidth = 0, pageHeight = 0;
    std::vector<Position> positions; // in the order of the sizes given
};

// Packs rectangles in rows, tallest first, on the smallest power-of-two page
// up to `maxSide` that holds them all, keeping `spacing` pixels between them
// and from the page's edges. nullopt when they do not fit.
std::optional<Packing> packOnPage(const std::vector<Size>& sizes, int spacing, int maxSide);

} // namespace fontgen
