/*
 * Answers how far a pair of glyphs is kerned, from the raw bytes of a font's GPOS table. The
 * constructor follows the "kern" features to their lookups and stores the offsets of the pair
 * subtables, and adjustment then searches those for each query. Scripts and languages are not told
 * apart: the lookups of the kern features are pooled. Offsets in the table are relative to the
 * structure that holds them, hence the repeated base additions. Numbers read through u16 are
 * big-endian and checked against the table's end, so a truncated table throws.
 */
#include "GposKerning.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace fontgen {

namespace {

constexpr std::uint16_t PAIR_ADJUSTMENT = 2;
constexpr std::uint16_t EXTENSION = 9;
constexpr std::uint16_t X_ADVANCE = 0x0004;

// Bytes of a value record of the given format: one 16-bit field per set bit.
std::size_t valueRecordSize(std::uint16_t format) {
    // Format 0x0005 has two bits set and so takes 4 bytes; format 0 takes none.
    return 2 * std::size_t(std::popcount(format));
}

// Offset of the horizontal advance inside a value record, if it has one.
std::optional<std::size_t> xAdvanceOffset(std::uint16_t format) {
    if (!(format & X_ADVANCE)) return std::nullopt;
    // Fields are stored in the order of their bits, so the set bits below X_ADVANCE tell how many
    // come first. Format 0x0005 puts the advance at offset 2, and format 0x0004 at 0.
    return 2 * std::size_t(std::popcount(std::uint16_t(format & (X_ADVANCE - 1))));
}

} // namespace

GposKerning::GposKerning(std::vector<std::uint8_t> table) : table_(std::move(table)) {
    for (std::uint16_t index : kernLookupIndices()) {
        std::size_t lookupList = u16(8);
        if (index >= u16(lookupList)) throw std::runtime_error("GPOS: lookup index out of range");
        // The lookup list starts with its count, followed by 16-bit offsets measured from the
        // list's start. Index 3 is therefore read at lookupList + 8.
        lookups_.push_back(pairSubtablesOf(lookupList + u16(lookupList + 2 + 2 * std::size_t(index))));
    }
}

// Lookups add up, but inside one lookup the first subtable that knows the pair ends the search,
// even with a value of 0. If two lookups give -30 and -10, the result is -40 font units. A pair
// found nowhere gives 0.
int GposKerning::adjustment(std::uint16_t left, std::uint16_t right) const {
    int sum = 0;
    for (const Lookup& lookup : lookups_) {
        for (std::size_t subtable : lookup) {
            if (auto value = subtableAdjustment(subtable, left, right)) {
                sum += *value;
                break;
            }
        }
    }
    return sum;
}

std::vector<std::uint16_t> GposKerning::kernLookupIndices() const {
    std::size_t featureList = u16(6);
    std::vector<std::uint16_t> indices;
    std::uint16_t featureCount = u16(featureList);
    for (std::size_t i = 0; i < featureCount; ++i) {
        // A feature record is a 4-byte tag and a 2-byte offset, after the list's 2-byte count.
        std::size_t record = featureList + 2 + 6 * i;
        // The length is tested first because std::equal reads the bytes directly, without the
        // check in u16.
        bool isKern = table_.size() >= record + 4 && std::equal(table_.begin() + long(record), table_.begin() + long(record) + 4, "kern");
        if (!isKern) continue;
        std::size_t feature = featureList + u16(record + 4);
        std::uint16_t count = u16(feature + 2);
        for (std::size_t k = 0; k < count; ++k) indices.push_back(u16(feature + 4 + 2 * k));
    }
    // Several scripts often name the same lookup, and a duplicate would count its kerning twice in
    // adjustment. Sorting is what lets std::unique find them, and it also keeps the lookups in
    // table order.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

GposKerning::Lookup GposKerning::pairSubtablesOf(std::size_t lookup) const {
    Lookup subtables;
    std::uint16_t type = u16(lookup);
    std::uint16_t count = u16(lookup + 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t subtable = lookup + u16(lookup + 6 + 2 * i);
        std::uint16_t subtableType = type;
        // An extension subtable is a wrapper: the real type is at 2, and at 4 a 32-bit offset from
        // the wrapper itself, for data too far away for 16 bits. After unwrapping, both kinds are
        // handled alike.
        if (type == EXTENSION) {
            subtableType = u16(subtable + 2);
            subtable += u32(subtable + 4);
        }
        if (subtableType == PAIR_ADJUSTMENT) subtables.push_back(subtable);
    }
    return subtables;
}

std::optional<int> GposKerning::subtableAdjustment(std::size_t subtable, std::uint16_t left, std::uint16_t right) const {
    // Coverage lists the left glyphs a subtable deals with. One not listed returns nullopt, which
    // sends adjustment on to the next subtable, unlike a value of 0.
    auto firstIndex = coverageIndex(subtable + u16(subtable + 2), left);
    if (!firstIndex) return std::nullopt;
    switch (u16(subtable)) {
        case 1: return glyphPairAdjustment(subtable, *firstIndex, right);
        case 2: return classPairAdjustment(subtable, left, right);
        default: return std::nullopt;
    }
}

std::optional<int> GposKerning::glyphPairAdjustment(std::size_t subtable, std::size_t firstIndex, std::uint16_t right) const {
    std::uint16_t format1 = u16(subtable + 4);
    std::uint16_t format2 = u16(subtable + 6);
    // The coverage index picks the left glyph's pair set, so it has to lie below the number of
    // sets.
    if (firstIndex >= u16(subtable + 8)) return std::nullopt;
    std::size_t pairSet = subtable + u16(subtable + 10 + 2 * firstIndex);
    // A record holds the right glyph and then both value records, the second of which is skipped.
    // Formats 0x0004 and 0 make 4 bytes.
    std::size_t recordSize = 2 + valueRecordSize(format1) + valueRecordSize(format2);
    std::uint16_t count = u16(pairSet);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = pairSet + 2 + recordSize * i;
        if (u16(record) != right) continue;
        auto advance = xAdvanceOffset(format1);
        // A listed pair without an advance field still counts as found, so it returns 0 rather
        // than nullopt.
        return advance ? s16(record + 2 + *advance) : 0;
    }
    return std::nullopt;
}

std::optional<int> GposKerning::classPairAdjustment(std::size_t subtable, std::uint16_t left, std::uint16_t right) const {
    std::uint16_t format1 = u16(subtable + 4);
    std::uint16_t format2 = u16(subtable + 6);
    std::uint16_t class1 = glyphClass(subtable + u16(subtable + 8), left);
    // A right glyph in no class gets class 0, which has a column of its own, so a covered left
    // glyph usually finds a value here and later subtables are not asked.
    std::uint16_t class2 = glyphClass(subtable + u16(subtable + 10), right);
    std::uint16_t class1Count = u16(subtable + 12);
    std::uint16_t class2Count = u16(subtable + 14);
    if (class1 >= class1Count || class2 >= class2Count) return std::nullopt;
    auto advance = xAdvanceOffset(format1);
    if (!advance) return 0;
    std::size_t recordSize = valueRecordSize(format1) + valueRecordSize(format2);
    // The values form a matrix with a row per left class. With 5 right classes and 2-byte records,
    // classes 2 and 3 give entry 2 × 5 + 3 = 13, at subtable + 16 + 26.
    std::size_t record = subtable + 16 + recordSize * (std::size_t(class1) * class2Count + class2);
    return s16(record + *advance);
}

std::optional<std::size_t> GposKerning::coverageIndex(std::size_t coverage, std::uint16_t glyph) const {
    std::uint16_t count = u16(coverage + 2);
    if (u16(coverage) == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (u16(coverage + 4 + 2 * i) == glyph) return i;
        }
    } else if (u16(coverage) == 2) {
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t range = coverage + 4 + 6 * i;
            // A range stores the coverage index of its first glyph. If glyphs 10 to 20 start at
            // index 5, glyph 12 has index 7.
            if (glyph >= u16(range) && glyph <= u16(range + 2)) return std::size_t(u16(range + 4)) + (glyph - u16(range));
        }
    }
    return std::nullopt;
}

std::uint16_t GposKerning::glyphClass(std::size_t classDef, std::uint16_t glyph) const {
    if (u16(classDef) == 1) {
        std::uint16_t start = u16(classDef + 2);
        // Format 1 is an array of classes for consecutive glyphs. The test against start comes
        // first so that the difference cannot be negative.
        if (glyph >= start && glyph - start < u16(classDef + 4)) return u16(classDef + 6 + 2 * std::size_t(glyph - start));
    } else if (u16(classDef) == 2) {
        std::uint16_t count = u16(classDef + 2);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t range = classDef + 4 + 6 * i;
            if (glyph >= u16(range) && glyph <= u16(range + 2)) return u16(range + 4);
        }
    }
    // Class 0 is OpenType's class for glyphs that the definition leaves out.
    return 0;
}

std::uint16_t GposKerning::u16(std::size_t at) const {
    // Both bytes must lie inside the table, so the last readable offset is its size minus 2.
    if (at + 2 > table_.size()) throw std::runtime_error("GPOS: read beyond the table");
    // The high byte comes first: 0x01 0x2C reads as 300.
    return std::uint16_t(table_[at] << 8 | table_[at + 1]);
}

std::uint32_t GposKerning::u32(std::size_t at) const {
    return std::uint32_t(u16(at)) << 16 | u16(at + 2);
}

} // namespace fontgen
