#pragma once

// Reading the shipped locale files the way the game reads them (pugixml with
// its default options), for the checks of the locale files and of the font.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets_test {

inline const std::vector<std::string> LOCALE_CODES{"en", "ru", "ua"};

struct LocaleFile {
    bool parsed = false;
    std::string parseError;
    std::string rootName;
    std::map<std::string, std::string> strings;
    std::vector<std::string> duplicateKeys;
    std::vector<std::string> malformedEntries; // elements that are not a "str" with "key" and "value"
};

LocaleFile loadLocaleFile(const std::string& code);

// nullopt when the text is not well-formed UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

} // namespace assets_test
