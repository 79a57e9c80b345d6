/*
 * Converts between a raster and the bytes of a compressed texture: a 16-byte header, then pixels
 * stored plainly or as runs. Decoding reads the header through a reader that stays failed after a
 * short read, checks the fields, and allocates the raster once the remaining bytes could fill it.
 * Encoding writes the same fields in the same order, so the two must change together.
 */
#include "platform/formats/CompressedTexture.hpp"

#include "platform/formats/ByteIo.hpp"
#include "platform/formats/Refusal.hpp"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view TEXTURE_MAGIC = "WXCT";
constexpr std::uint8_t TEXTURE_VERSION = 1;
// A run covers 1 to 256 equal pixels: its count byte holds the length minus one.
constexpr std::size_t LONGEST_RUN = 256;

std::uint32_t readPixel(formats::ByteReader& reader) {
    // Separate declarations fix the reading order as red, green, blue, alpha. Bytes 11 22 33 44
    // (hex) become 0x44112233, with alpha in the top byte.
    const std::uint32_t r = reader.u8(), g = reader.u8(), b = reader.u8(), a = reader.u8();
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void writePixel(formats::ByteWriter& writer, std::uint32_t argb) {
    writer.u8(std::uint8_t(argb >> 16));
    writer.u8(std::uint8_t(argb >> 8));
    writer.u8(std::uint8_t(argb));
    writer.u8(std::uint8_t(argb >> 24));
}

// Gives the fewest bytes that could describe the pixels. Run-length data needs five bytes per run,
// a count and a pixel, and the run count rounds up: 257 pixels need 2 runs, so 10 bytes.
std::size_t smallestPayload(CompressedTexture::Encoding encoding, std::size_t pixelCount) {
    constexpr std::size_t RUN_BYTES = 5;
    if (encoding == CompressedTexture::Encoding::Raw) return pixelCount * 4;
    return (pixelCount + LONGEST_RUN - 1) / LONGEST_RUN * RUN_BYTES;
}

bool readRaw(formats::ByteReader& reader, Raster& raster) {
    for (auto& pixel : raster.pixels) pixel = readPixel(reader);
    return reader.ok();
}

bool readRuns(formats::ByteReader& reader, Raster& raster) {
    std::size_t filled = 0;
    while (filled < raster.pixels.size()) {
        const std::size_t length = std::size_t(reader.u8()) + 1;
        const std::uint32_t pixel = readPixel(reader);
        // A run must end within the raster, otherwise the fill would write past its pixels. With
        // 10 pixels left, a count byte of 10 means 11 pixels and is refused.
        if (!reader.ok() || length > raster.pixels.size() - filled) return false;
        std::fill_n(raster.pixels.begin() + std::ptrdiff_t(filled), length, pixel);
        filled += length;
    }
    return true;
}

}  // namespace

std::optional<Raster> CompressedTexture::decode(const std::vector<unsigned char>& bytes, std::string* error) {
    formats::ByteReader reader(bytes);
    if (!reader.expect(TEXTURE_MAGIC)) return formats::refuse(error, "not a compressed texture");
    const std::uint8_t version = reader.u8();
    const std::uint8_t encoding = reader.u8();
    reader.u8();
    reader.u8();
    const std::uint32_t width = reader.u32(), height = reader.u32();
    // One check covers the six reads above, since a failed read returns 0 and leaves the reader
    // failed.
    if (!reader.ok()) return formats::refuse(error, "the compressed texture header is cut short");
    if (version != TEXTURE_VERSION)
        return formats::refuse(error, "unknown compressed texture version " + std::to_string(version));
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return formats::refuse(error, "unusable compressed texture size " + std::to_string(width) + " x " + std::to_string(height));
    // The byte must be a known encoding before it is cast to the enum below.
    if (encoding > std::uint8_t(Encoding::RunLength))
        return formats::refuse(error, "unknown compressed texture encoding " + std::to_string(encoding));
    // Checked before the raster is made, so a short file cannot make a huge allocation.
    if (reader.remaining() < smallestPayload(Encoding(encoding), std::size_t(width) * height))
        return formats::refuse(error, "the compressed texture's pixels are cut short");
    Raster raster(static_cast<int>(width), static_cast<int>(height));
    const bool read = Encoding(encoding) == Encoding::Raw ? readRaw(reader, raster) : readRuns(reader, raster);
    if (!read) return formats::refuse(error, "the compressed texture's runs overflow or are cut short");
    if (!reader.atEnd()) return formats::refuse(error, "the compressed texture has bytes after its pixels");
    return raster;
}

std::vector<unsigned char> CompressedTexture::encode(const Raster& raster, Encoding encoding) {
    formats::ByteWriter writer;
    writer.text(TEXTURE_MAGIC);
    writer.u8(TEXTURE_VERSION);
    writer.u8(std::uint8_t(encoding));
    writer.u8(0);
    writer.u8(0);
    writer.u32(std::uint32_t(raster.width));
    writer.u32(std::uint32_t(raster.height));
    if (encoding == Encoding::Raw) {
        for (const auto pixel : raster.pixels) writePixel(writer, pixel);
        return writer.take();
    }
    for (std::size_t start = 0; start < raster.pixels.size();) {
        std::size_t length = 1;
        // Runs follow pixel order and may continue across rows. 300 equal pixels become runs of
        // 256 and 44, with count bytes 255 and 43.
        while (length < LONGEST_RUN && start + length < raster.pixels.size() &&
               raster.pixels[start + length] == raster.pixels[start])
            ++length;
        writer.u8(std::uint8_t(length - 1));
        writePixel(writer, raster.pixels[start]);
        start += length;
    }
    return writer.take();
}

}  // namespace platform
