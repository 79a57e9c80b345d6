#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fontgen {

// The characters the font always carries: ASCII, Latin-1 punctuation and
// signs, the Russian alphabet, the Ukrainian letters and the typographic
// punctuation that translated texts use.
std::set<char32_t> standardCharacters();

struct LocaleEntry {
    std::string key;
    std::string value;
};

// The "str" elements under the root of a locale file, in file order.
// Throws std::runtime_error naming the file when it cannot be read or parsed.
std::vector<LocaleEntry> readLocaleEntries(const std::filesystem::path& file);

std::vector<std::string> readLocaleValues(const std::filesystem::path& file);

// The printable characters of the texts (line breaks and tabs are layout,
// not glyphs). Throws std::runtime_error when a text is not valid UTF-8.
std::set<char32_t> charactersOf(const std::vector<std::string>& texts);

bool isBlank(char32_t c);

} // namespace fontgen
