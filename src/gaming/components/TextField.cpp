/*
 * The platform field is built before the localised text, whose callback writes each shown string
 * into that field.
 */
#include "gaming/components/TextField.hpp"

namespace gaming {

TextField::TextField(std::string text, std::string fontName, double fontSize, std::uint32_t color, bool bold)
    : DisplayElement(1, 1, "", std::move(fontName), fontSize, color, bold),
      text_(std::move(text), [this](const std::string& shown) { platform::TextField::setText(shown); }) {}

}  // namespace gaming
