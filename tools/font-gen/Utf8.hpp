#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

// Decodes UTF-8 into code points; nullopt when the text is not well-formed
// (overlong forms, surrogates and truncated sequences included).
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

std::string encodeUtf8(char32_t codePoint);

} // namespace fontgen
