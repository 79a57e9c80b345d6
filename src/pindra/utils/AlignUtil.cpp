/*
 * Turns alignment words into offsets by exact, case-sensitive comparison. A span larger than its
 * space gives a negative offset: value 100 and height 140, centred, give -20.
 */
#include "pindra/utils/AlignUtil.hpp"

namespace pindra {

double AlignUtil::getVOffset(double value, double height, const std::string& vAlign) {
    if (vAlign == "center") return (value - height) / 2;
    if (vAlign == "bottom") return value - height;
    if (vAlign == "top") return 0;
    return value;
}

double AlignUtil::getHOffset(double value, double width, const std::string& hAlign) {
    if (hAlign == "center") return (value - width) / 2;
    if (hAlign == "right") return value - width;
    if (hAlign == "left") return 0;
    return value;
}

}  // namespace pindra
