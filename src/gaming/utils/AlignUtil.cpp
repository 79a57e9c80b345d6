/*
 * Turns a length and an alignment name into an offset, with one rule shared by both axes.
 */
#include "gaming/utils/AlignUtil.hpp"

namespace gaming {

namespace {
// For value 1200 and length 1000, the centre gives 100 and the far edge 200; a value of 800
// centred gives -100.
double align(double value, double length, const std::string& align, const char* nearEdge, const char* farEdge) {
    if (align == "center") return (value - length) / 2;
    if (align == farEdge) return value - length;
    if (align == nearEdge) return 0;
    return value;
}
}  // namespace

double AlignUtil::alignHorizontal(double value, double width, const std::string& hAlign) {
    return align(value, width, hAlign, "left", "right");
}

double AlignUtil::alignVertical(double value, double height, const std::string& vAlign) {
    return align(value, height, vAlign, "top", "bottom");
}

}  // namespace gaming
