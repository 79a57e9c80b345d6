#pragma once

#include "gaming/components/DisplayElement.hpp"
#include "gaming/components/LocalizedText.hpp"

#include "platform/display/TextField.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace gaming {

// Text in a registered bitmap font, shown localised and following every change of locale. Its
// box is 1 × 1 until its layouts size it.
class TextField : public DisplayElement<platform::TextField> {
public:
    explicit TextField(std::string text, std::string fontName = "Verdana", double fontSize = 12,
                       std::uint32_t color = 0, bool bold = false);

    // The raw text, placeholders and all.
    const std::string& text() const { return text_.raw(); }
    void setText(std::string text) { text_.setRaw(std::move(text)); }
    // What is shown.
    const std::string& textLocalized() const { return platform::TextField::text(); }

protected:
    // The box takes the size; the text keeps its scale.
    void applySize(double width, double height) override {
        if (!std::isnan(width)) platform::TextField::setWidth(width);
        if (!std::isnan(height)) platform::TextField::setHeight(height);
    }

private:
    LocalizedText text_;
};

}  // namespace gaming
