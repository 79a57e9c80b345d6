#pragma once

#include <string>

namespace gaming {

// How far a scaled length (value) reaches beyond a stage length under an alignment.
class AlignUtil {
public:
    // "center": (value - width) / 2; "right": value - width; "left": 0; any other text: value.
    static double alignHorizontal(double value, double width, const std::string& hAlign);
    // "center": (value - height) / 2; "bottom": value - height; "top": 0; any other text: value.
    static double alignVertical(double value, double height, const std::string& vAlign);
};

}  // namespace gaming
