#pragma once

#include <string>

namespace pindra {

// Offsets of a span of `height` (or `width`) inside `value` for an alignment text. An alignment
// other than the listed ones leaves `value` unchanged.
class AlignUtil {
public:
    AlignUtil() = delete;
    // "center" → (value − height) / 2, "bottom" → value − height, "top" → 0.
    static double getVOffset(double value, double height, const std::string& vAlign);
    // "center" → (value − width) / 2, "right" → value − width, "left" → 0.
    static double getHOffset(double value, double width, const std::string& hAlign);
};

}  // namespace pindra
