#pragma once

#include "platform/graphics/Raster.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The platform's compressed-texture file ("WXCT", see FORMATS.md): a 16-byte header and straight
// RGBA pixels, stored raw or run-length encoded. The picture is uploaded at its stored size.
class CompressedTexture {
public:
    enum class Encoding : unsigned char { Raw = 0, RunLength = 1 };

    // The largest width or height a file may declare.
    static constexpr int MAX_SIDE = 8192;

    CompressedTexture() = delete;

    // None, with the reason in `error`, for bytes that are not a whole, well-formed file.
    static std::optional<Raster> decode(const std::vector<unsigned char>& bytes, std::string* error);
    static std::vector<unsigned char> encode(const Raster& raster, Encoding encoding);
};

}  // namespace platform
