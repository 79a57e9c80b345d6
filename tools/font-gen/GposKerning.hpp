#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fontgen {

// Horizontal pair kerning read from an OpenType "GPOS" table: the pair
// adjustment lookups of the "kern" feature. FreeType reads only the old
// "kern" table, which fonts made from PostScript outlines do not carry.
class GposKerning {
public:
    // Throws std::runtime_error when the table is malformed.
    explicit GposKerning(std::vector<std::uint8_t> table);

    // The advance adjustment of `left` when followed by `right`, in font units.
    int adjustment(std::uint16_t left, std::uint16_t right) const;

private:
    using Lookup = std::vector<std::size_t>; // offsets of its pair subtables

    std::vector<std::uint16_t> kernLookupIndices() const;
    Lookup pairSubtablesOf(std::size_t lookup) const;
    std::optional<int> subtableAdjustment(std::size_t subtable, std::uint16_t left, std::uint16_t right) const;
    std::optional<int> glyphPairAdjustment(std::size_t subtable, std::size_t firstIndex, std::uint16_t right) const;
    std::optional<int> classPairAdjustment(std::size_t subtable, std::uint16_t left, std::uint16_t right) const;
    std::optional<std::size_t> coverageIndex(std::size_t coverage, std::uint16_t glyph) const;
    std::uint16_t glyphClass(std::size_t classDef, std::uint16_t glyph) const;

    std::uint16_t u16(std::size_t at) const;
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const;

    std::vector<std::uint8_t> table_;
    std::vector<Lookup> lookups_;
};

} // namespace fontgen
