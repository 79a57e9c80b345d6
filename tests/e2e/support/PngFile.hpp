#pragma once

// A PNG file the program wrote (a screenshot, an icon), read back as pixels.

#include "platform/graphics/Png.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// None when the file is missing or is not a PNG.
inline std::optional<platform::Raster> readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return platform::decodePng(bytes, &error);
}

}  // namespace e2e
