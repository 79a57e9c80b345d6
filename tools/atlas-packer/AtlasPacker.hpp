#pragma once

#include <optional>
#include <string>
#include <vector>

namespace atlaspacker {

struct Drawing {
    std::string name;
    double width = 0;
    double height = 0;
};

struct Region {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackOptions {
    int padding = 4;     // empty design units between two regions
    int maxSide = 2048;  // largest atlas width and height at design scale
};

// Places every drawing in a region of whole design units, at least as large as the drawing, with
// `padding` units between regions. Regions come back in the order of `drawings`. The same input
// always gives the same layout; none when the drawings cannot fit within `maxSide`.
std::optional<std::vector<Region>> pack(const std::vector<Drawing>& drawings, const PackOptions& options = {});

// The atlas descriptor: one SubTexture per region, in region order.
std::string descriptorXml(const std::vector<Region>& regions);

}  // namespace atlaspacker
