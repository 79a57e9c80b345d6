/*
 * Gathers the code points a font has to cover: a fixed set, plus whatever occurs in locale XML.
 * Locale text flows from readLocaleEntries through readLocaleValues into charactersOf, which
 * decodes the UTF-8 and drops control characters. The results are ordered sets, so merging removes
 * duplicates and iteration runs by ascending code point.
 */
#include "CharacterSet.hpp"

#include "Utf8.hpp"

#include <pugixml.hpp>
#include <stdexcept>

namespace fontgen {

namespace {

void addRange(std::set<char32_t>& set, char32_t first, char32_t last) {
    // Both ends are included, so last must stay below the largest char32_t value, or the condition
    // would hold forever.
    for (char32_t c = first; c <= last; ++c) set.insert(c);
}

} // namespace

std::set<char32_t> standardCharacters() {
    std::set<char32_t> set;
    addRange(set, 0x20, 0x7E);     // ASCII
    addRange(set, 0xA0, 0xBF);     // Latin-1 punctuation and signs
    set.erase(0xAD);               // soft hyphen: never drawn
    set.insert({0xD7, 0xF7});      // × ÷
    addRange(set, 0x0410, 0x044F); // А–я
    set.insert({0x0401, 0x0451});  // Ё ё
    set.insert({0x0404, 0x0406, 0x0407, 0x0454, 0x0456, 0x0457, 0x0490, 0x0491}); // Є І Ї є і ї Ґ ґ
    set.insert({0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                0x2022, 0x2026, 0x2039, 0x203A, 0x20AC, 0x2116, 0x2122}); // – — ‘ ’ ‚ “ ” „ • … ‹ › € № ™
    return set;
}

std::vector<LocaleEntry> readLocaleEntries(const std::filesystem::path& file) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result) {
        throw std::runtime_error(file.string() + ": " + result.description());
    }
    std::vector<LocaleEntry> entries;
    for (pugi::xml_node entry : document.document_element().children("str")) {
        // pugixml gives "" for an absent attribute, so a "str" element without a key or value
        // still makes an entry.
        entries.push_back({entry.attribute("key").value(), entry.attribute("value").value()});
    }
    return entries;
}

std::vector<std::string> readLocaleValues(const std::filesystem::path& file) {
    std::vector<std::string> values;
    for (LocaleEntry& entry : readLocaleEntries(file)) values.push_back(std::move(entry.value));
    return values;
}

std::set<char32_t> charactersOf(const std::vector<std::string>& texts) {
    std::set<char32_t> set;
    for (const std::string& text : texts) {
        auto codePoints = decodeUtf8(text);
        if (!codePoints) throw std::runtime_error("text is not valid UTF-8: " + text.substr(0, 40));
        for (char32_t c : *codePoints) {
            // A control character left in the set would have to have a glyph with ink, or the font
            // build would stop.
            if (c >= 0x20 && c != 0x7F) set.insert(c);
        }
    }
    return set;
}

// Characters that may lack ink: renderAll accepts an empty glyph for these and throws for others.
bool isBlank(char32_t c) {
    return c == 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F;
}

} // namespace fontgen
