#pragma once

#include "FontBuilder.hpp"

#include <filesystem>

namespace fontgen {

// Writes the page as a PNG of white pixels whose alpha is the glyph coverage.
// Throws std::runtime_error when the file cannot be written.
void writePagePng(const AlphaPage& page, const std::filesystem::path& file);

} // namespace fontgen
