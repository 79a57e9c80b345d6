#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The platform's packed skeletal-animation file ("WXSK", see FORMATS.md): one file holding the
// skeleton data, the data of its texture atlas and the atlas image.
struct PackedSkeleton {
    // JSON text: the skeleton's name, armatures, bones, animations and skins.
    std::string skeletonData;
    // The atlas regions: an XML descriptor (as texture atlases read) or JSON lists of regions.
    std::string atlasData;
    // The atlas image as PNG bytes.
    std::vector<unsigned char> atlasImage;

    // The largest section a file may hold.
    static constexpr std::size_t MAX_SECTION = 64u << 20;

    // None, with the reason in `error`, for bytes that are not a whole, well-formed file.
    static std::optional<PackedSkeleton> unpack(const std::vector<unsigned char>& bytes, std::string* error);
    std::vector<unsigned char> pack() const;
};

}  // namespace platform
