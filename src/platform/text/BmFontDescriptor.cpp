/*
 * Splits a BMFont text descriptor into tagged lines of key=value pairs and turns their values into
 * numbers on request. splitBmFontLines cuts the text at newlines, and on each line the first word
 * becomes the tag while the rest are kept as string pairs. Parsing waits until a caller asks for a
 * number. The number readers share a `problem` string that keeps its first message, so a caller
 * can read many fields in a row and check once at the end.
 */
#include "platform/text/BmFontDescriptor.hpp"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a key=value pair (or a lone word) starting at `i`; returns false at the end of the line.
bool nextPair(const std::string& line, std::size_t& i, std::string& key, std::string& value) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size()) return false;
    const std::size_t keyStart = i;
    while (i < line.size() && !isSpace(line[i]) && line[i] != '=') ++i;
    key = line.substr(keyStart, i - keyStart);
    value.clear();
    // A lone word has no '=' and returns with an empty value, which is how a line's tag is read.
    if (i >= line.size() || line[i] != '=') return true;
    ++i;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        // A quote left open takes the rest of the line as its value.
        const std::size_t end = close == std::string::npos ? line.size() : close;
        value = line.substr(i + 1, end - i - 1);
        i = close == std::string::npos ? end : close + 1;
        return true;
    }
    const std::size_t valueStart = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    value = line.substr(valueStart, i - valueStart);
    return true;
}

}  // namespace

bool BmFontLine::has(const std::string& key) const {
    for (const auto& [k, v] : values)
        if (k == key) return true;
    return false;
}

std::string BmFontLine::text(const std::string& key) const {
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return {};
}

double BmFontLine::number(const std::string& key, std::string& problem) const {
    if (!has(key)) {
        if (problem.empty()) problem = "\"" + tag + "\" lacks \"" + key + "\"";
        return 0;
    }
    const std::string value = text(key);
    double result = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, code] = std::from_chars(value.data(), end, result);
    // The `ptr != end` test turns down trailing characters, as in "12px"; from_chars also accepts
    // "inf" and "nan", hence the finite check.
    if (code != std::errc() || ptr != end || !std::isfinite(result)) {
        if (problem.empty()) problem = "\"" + key + "\" is not a number: \"" + value + "\"";
        return 0;
    }
    return result;
}

double BmFontLine::numberOr(const std::string& key, double fallback, std::string& problem) const {
    return has(key) ? number(key, problem) : fallback;
}

long BmFontLine::whole(const std::string& key, std::string& problem) const {
    const double value = number(key, problem);
    // A failed `number` gives 0, which passes here and leaves its message in `problem`. The range
    // is tested before the cast, since casting a double that does not fit a long is undefined.
    if (value == std::floor(value) && std::abs(value) <= double(WHOLE_LIMIT)) return long(value);
    if (problem.empty()) problem = "\"" + key + "\" is not a whole number in range: \"" + text(key) + "\"";
    return 0;
}

long BmFontLine::wholeOr(const std::string& key, long fallback, std::string& problem) const {
    return has(key) ? whole(key, problem) : fallback;
}

std::vector<BmFontLine> splitBmFontLines(const std::string& descriptor) {
    std::vector<BmFontLine> lines;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= descriptor.size()) {
        std::size_t end = descriptor.find('\n', start);
        if (end == std::string::npos) end = descriptor.size();
        const std::string text = descriptor.substr(start, end - start);
        // Blank lines are counted though they yield no entry, so numbers match the descriptor's
        // own lines.
        ++lineNumber;
        std::size_t i = 0;
        std::string key, value;
        if (nextPair(text, i, key, value)) {
            BmFontLine line{lineNumber, key, {}};
            while (nextPair(text, i, key, value)) line.values.emplace_back(key, value);
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace platform
