/*
 * Reads PNG bytes into a raster and writes a raster to a PNG file, with cairo doing the coding.
 * Before decoding, the chunk structure is walked so that a fault can be named and the size is
 * bounded before cairo sees the data. Decoded images are brought to one premultiplied 32-bit
 * format and then copied into the raster.
 */
#include "platform/graphics/Png.hpp"

#include "platform/graphics/CairoImage.hpp"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// Position in a borrowed byte vector, handed to cairo as the closure of its read callback. The
// vector must outlive the decoding call.
struct ByteReader {
    const std::vector<unsigned char>& bytes;
    std::size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // Reads are all or nothing: a request for more than is left fails without moving the offset.
    // The offset therefore stays within the size and the subtraction cannot wrap.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its integers with the most significant byte first.
std::uint32_t bigEndian(const unsigned char* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    // The table is built on the first call and kept. Each entry is the checksum step for one byte
    // value, worked out bit by bit, so the loop below needs one lookup per byte.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The first fault in the file's structure (signature, chunks and their checksums, the header's
// size), or empty. Cairo reports every decoding fault as "out of memory", which sends whoever
// reads the log the wrong way; this names the real one.
std::string structuralFault(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < sizeof SIGNATURE || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0)
        return "not a PNG: it does not start with the PNG signature";
    for (std::size_t at = sizeof SIGNATURE; ; ) {
        // The smallest chunk takes 12 bytes: length, type and checksum at 4 bytes each. This test
        // comes first so that the reads of length and type, and the subtraction of 12 further
        // down, stay in bounds.
        if (bytes.size() - at < 12) return "truncated: it ends at byte " + std::to_string(bytes.size()) + " before its IEND chunk";
        const std::uint32_t length = bigEndian(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::string where = "chunk \"" + type + "\" at byte " + std::to_string(at);
        if (length > 0x7FFFFFFFu) return "damaged: " + where + " has an impossible length";
        if (bytes.size() - at - 12 < length)
            return "truncated: " + where + " holds " + std::to_string(length) + " bytes, but the file ends at byte " +
                   std::to_string(bytes.size());
        // The checksum covers the type and the data but not the length field. For a 13-byte header
        // chunk at byte 8, it runs over 17 bytes from byte 12 and is compared with the value
        // stored at byte 29; the next chunk starts at 33.
        if (crc32(&bytes[at + 4], length + 4) != bigEndian(&bytes[at + 8 + length])) return "damaged: " + where + " fails its checksum";
        // Only the first chunk is held to being the header. Its data starts 8 bytes in, with the
        // width first and the height 4 bytes later.
        if (at == sizeof SIGNATURE) {
            if (type != "IHDR" || length != 13) return "damaged: it does not start with an IHDR chunk";
            const std::uint32_t width = bigEndian(&bytes[at + 8]), height = bigEndian(&bytes[at + 12]);
            if (width == 0 || height == 0 || width > MAX_PNG_SIDE || height > MAX_PNG_SIDE)
                return "its size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range (1 to " +
                       std::to_string(MAX_PNG_SIDE) + " pixels a side)";
        }
        // The walk ends here, so bytes after the end chunk are not examined.
        if (type == "IEND") return {};
        at += 12 + length;
    }
}

// Cairo hands back ARGB32 or RGB24 for most files, wider formats for some 16-bit ones; painting
// into ARGB32 turns any of them into premultiplied 8-bit pixels.
CairoSurfacePtr asArgb32(cairo_surface_t* image) {
    // The extra reference gives the returned owner its own share, since the caller's owner also
    // releases this surface.
    if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) return CairoSurfacePtr(cairo_surface_reference(image));
    CairoSurfacePtr converted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                                         cairo_image_surface_get_height(image)));
    const CairoContextPtr cr(cairo_create(converted.get()));
    cairo_set_source_surface(cr.get(), image, 0, 0);
    // The source operator replaces the target's pixels, alpha included, instead of blending over
    // them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return converted;
}

}  // namespace

std::optional<Raster> decodePng(const std::vector<unsigned char>& bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "empty PNG data");
        return std::nullopt;
    }
    if (const std::string fault = structuralFault(bytes); !fault.empty()) {
        setError(error, fault);
        return std::nullopt;
    }
    ByteReader reader{bytes};
    const CairoSurfacePtr decoded(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    const cairo_status_t status = cairo_surface_status(decoded.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        // The chunks are whole and the size bounded, so what is left is damage inside them.
        setError(error, status == CAIRO_STATUS_NO_MEMORY
                            ? std::string("damaged: its image data cannot be decoded")
                            : std::string("not a readable PNG: ") + cairo_status_to_string(status));
        return std::nullopt;
    }
    const CairoSurfacePtr image = asArgb32(decoded.get());
    // Cairo requires a flush before a surface's pixel memory is read directly.
    cairo_surface_flush(image.get());
    Raster raster(cairo_image_surface_get_width(image.get()), cairo_image_surface_get_height(image.get()));
    copyFromPremultiplied(cairo_image_surface_get_data(image.get()), cairo_image_surface_get_stride(image.get()),
                          RectI{0, 0, raster.width, raster.height}, raster);
    return raster;
}

bool encodePng(const Raster& raster, const std::string& path, std::string* error) {
    if (raster.empty()) {
        setError(error, "cannot write an empty raster to \"" + path + "\"");
        return false;
    }
    std::error_code folderError;
    const auto folder = std::filesystem::path(path).parent_path();
    // Passing an error code keeps a failure here from throwing. If the folder is still missing,
    // the write below fails and its status is what gets reported.
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    CairoImage image(raster, RectI{0, 0, raster.width, raster.height});
    // When the image could not be made, its surface still carries a status, and that becomes the
    // reason given.
    const cairo_status_t status =
        image.ok() ? cairo_surface_write_to_png(image.surface(), path.c_str()) : cairo_surface_status(image.surface());
    if (status != CAIRO_STATUS_SUCCESS) {
        setError(error, "cannot write \"" + path + "\": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace platform
