/*
 * Converts between UTF-8 bytes and code points. Decoding is strict: the lead byte tells how many
 * bytes follow and the smallest value that length may carry, and a single bad sequence rejects the
 * whole text. Encoding picks the length from the value alone.
 */
#include "Utf8.hpp"

namespace fontgen {

namespace {

struct LeadByte {
    int continuationCount;
    char32_t initialBits;
    char32_t smallestValue;
};

// Continuation bytes (10xxxxxx) and bytes from 0xF8 up match no pattern, so neither can start a
// sequence.
std::optional<LeadByte> classifyLead(unsigned char byte) {
    if (byte < 0x80) return LeadByte{0, byte, 0};
    if ((byte & 0xE0) == 0xC0) return LeadByte{1, char32_t(byte & 0x1F), 0x80};
    if ((byte & 0xF0) == 0xE0) return LeadByte{2, char32_t(byte & 0x0F), 0x800};
    if ((byte & 0xF8) == 0xF0) return LeadByte{3, char32_t(byte & 0x07), 0x10000};
    return std::nullopt;
}

} // namespace

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = classifyLead(static_cast<unsigned char>(text[i]));
        // The last continuation byte must lie inside the text, which lets the loop below index
        // without further checks.
        if (!lead || i + lead->continuationCount >= text.size()) return std::nullopt;
        char32_t value = lead->initialBits;
        for (int k = 1; k <= lead->continuationCount; ++k) {
            auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (byte & 0x3F);
        }
        // C0 80 would decode to 0, below the 0x80 that two bytes must reach.
        bool overlong = value < lead->smallestValue;
        bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        if (overlong || surrogate || value > 0x10FFFF) return std::nullopt;
        codePoints.push_back(value);
        i += lead->continuationCount + 1;
    }
    return codePoints;
}

// The caller must pass a valid code point, as no range is checked here. U+00E9 becomes C3 A9.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace fontgen
