/*
 * Turns a locale's XML file into a table of keys and values with a record of its faults, and
 * decodes UTF-8 strictly for checks on the texts. Faults are collected rather than thrown, so
 * callers look at parsed first.
 */
#include "locale_files.hpp"

#include <pugixml.hpp>

namespace assets_test {

LocaleFile loadLocaleFile(const std::string& code) {
    LocaleFile file;
    pugi::xml_document document;
    std::string path = std::string(WAXMOOR_ASSETS_DIR) + "/locale/" + code + ".xml";
    pugi::xml_parse_result result = document.load_file(path.c_str());
    file.parsed = bool(result);
    file.parseError = result.description();
    if (!file.parsed) return file;
    pugi::xml_node root = document.document_element();
    file.rootName = root.name();
    for (pugi::xml_node entry : root.children()) {
        pugi::xml_attribute key = entry.attribute("key");
        pugi::xml_attribute value = entry.attribute("value");
        // Stray text between elements also lands here, with an empty name.
        if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "str" || !key || !value) {
            file.malformedEntries.push_back(entry.name());
            continue;
        }
        // The first value of a repeated key is kept.
        if (!file.strings.emplace(key.value(), value.value()).second) file.duplicateKeys.push_back(key.value());
    }
    return file;
}

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // Rejects a stray continuation byte and a sequence cut off by the end of the text.
        if (extra < 0 || i + std::size_t(extra) >= text.size()) return std::nullopt;
        // Keeps the payload bits of the lead byte: for extra = 2 the mask is 0x0F.
        char32_t value = extra == 0 ? lead : char32_t(lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            value = value << 6 | (next & 0x3F);
        }
        constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past the
        // Unicode range.
        if (value < SMALLEST[extra] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return std::nullopt;
        codePoints.push_back(value);
        i += std::size_t(extra) + 1;
    }
    return codePoints;
}

} // namespace assets_test
