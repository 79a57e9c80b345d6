#pragma once

#include "platform/graphics/Raster.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The widest and tallest PNG read, far above any picture the program ships.
inline constexpr unsigned MAX_PNG_SIDE = 8192;

// Decodes PNG bytes (any colour type cairo reads) into a straight-alpha raster; none, with the
// reason in `error` (not a PNG, truncated, damaged, too large), for bytes that cannot be read.
std::optional<Raster> decodePng(const std::vector<unsigned char>& bytes, std::string* error);

// Writes the raster as a PNG file, creating its folder; false with the reason in `error`.
bool encodePng(const Raster& raster, const std::string& path, std::string* error);

}  // namespace platform
