#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// One line of a BMFont text descriptor: a tag followed by key=value pairs, values optionally in
// double quotes (which may hold spaces).
struct BmFontLine {
    int lineNumber = 0;
    std::string tag;
    std::vector<std::pair<std::string, std::string>> values;

    bool has(const std::string& key) const;
    // Empty when absent.
    std::string text(const std::string& key) const;
    // A missing or malformed value sets `problem` (the first one found is kept) and gives 0.
    double number(const std::string& key, std::string& problem) const;
    // As `number`, but a missing value gives `fallback` without a problem.
    double numberOr(const std::string& key, double fallback, std::string& problem) const;
    // A whole number within ±WHOLE_LIMIT, else a problem and 0.
    long whole(const std::string& key, std::string& problem) const;
    long wholeOr(const std::string& key, long fallback, std::string& problem) const;

    static constexpr long WHOLE_LIMIT = 1L << 24;
};

std::vector<BmFontLine> splitBmFontLines(const std::string& descriptor);

}  // namespace platform
