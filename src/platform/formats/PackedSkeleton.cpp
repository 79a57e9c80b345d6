/*
 * Splits one packed file into skeleton text, atlas text and image bytes, and joins them again.
 * After an 8-byte header come three sections in that fixed order, each a 32-bit length followed by
 * its bytes. Nothing in the file labels a section, so reading and writing must keep the same
 * order.
 */
#include "platform/formats/PackedSkeleton.hpp"

#include "platform/formats/ByteIo.hpp"

namespace platform {

namespace {

constexpr std::string_view SKELETON_MAGIC = "WXSK";
constexpr std::uint8_t SKELETON_VERSION = 1;

// One section: its length, then its bytes; none when cut short or too long.
std::optional<std::vector<unsigned char>> readSection(formats::ByteReader& reader) {
    const std::uint32_t length = reader.u32();
    // The declared length is tested before anything is copied, so the copy is bounded by both the
    // section limit and the bytes present. A length of 0 passes and gives an empty section, which
    // differs from none.
    if (!reader.ok() || length > PackedSkeleton::MAX_SECTION || length > reader.remaining()) return std::nullopt;
    return reader.take(length);
}

void writeSection(formats::ByteWriter& writer, const std::vector<unsigned char>& bytes) {
    writer.u32(std::uint32_t(bytes.size()));
    writer.append(bytes);
}

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::optional<PackedSkeleton> PackedSkeleton::unpack(const std::vector<unsigned char>& bytes, std::string* error) {
    auto refuse = [error](const std::string& reason) -> std::optional<PackedSkeleton> {
        if (error) *error = reason;
        return std::nullopt;
    };
    formats::ByteReader reader(bytes);
    if (!reader.expect(SKELETON_MAGIC)) return refuse("not a packed skeleton");
    const std::uint8_t version = reader.u8();
    // These three header bytes are skipped whatever they hold; packing writes them as 0.
    reader.u8();
    reader.u8();
    reader.u8();
    if (!reader.ok()) return refuse("the packed skeleton header is cut short");
    if (version != SKELETON_VERSION) return refuse("unknown packed skeleton version " + std::to_string(version));
    const auto skeleton = readSection(reader);
    // Each section is read only if the one before it was, so testing the last one covers all
    // three.
    const auto atlas = skeleton ? readSection(reader) : std::nullopt;
    const auto image = atlas ? readSection(reader) : std::nullopt;
    if (!image) return refuse("a section of the packed skeleton is cut short or too long");
    if (!reader.atEnd()) return refuse("the packed skeleton has bytes after its sections");
    return PackedSkeleton{std::string(skeleton->begin(), skeleton->end()), std::string(atlas->begin(), atlas->end()),
                          *image};
}

std::vector<unsigned char> PackedSkeleton::pack() const {
    formats::ByteWriter writer;
    writer.text(SKELETON_MAGIC);
    writer.u8(SKELETON_VERSION);
    writer.u8(0);
    writer.u8(0);
    writer.u8(0);
    writeSection(writer, bytesOf(skeletonData));
    writeSection(writer, bytesOf(atlasData));
    writeSection(writer, atlasImage);
    return writer.take();
}

}  // namespace platform
