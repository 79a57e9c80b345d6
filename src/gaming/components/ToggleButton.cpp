/*
 * Keeps one set of pictures and one label for each state and hands the set of the new state to the
 * underlying button when the selection flips. Pictures left out are filled in at construction.
 */
#include "gaming/components/ToggleButton.hpp"

namespace gaming {

namespace {
using TexturePtr = ToggleButton::TexturePtr;
TexturePtr orElse(TexturePtr texture, const TexturePtr& fallback) { return texture ? texture : fallback; }
}  // namespace

// A missing selected down picture falls back to the selected up picture, which itself may be the
// normal one. It is read from the member through `this->`, because the parameter of that name has
// already been moved from; this relies on the member order.
ToggleButton::ToggleButton(TexturePtr upStateNormal, TexturePtr upStateSelected, std::string textNormal,
                           std::string textSelected, TexturePtr downStateNormal, TexturePtr downStateSelected,
                           AudioPtr clickSound)
    : Button(upStateNormal, textNormal, orElse(downStateNormal, upStateNormal), std::move(clickSound)),
      upStateNormal(upStateNormal),
      upStateSelected(orElse(std::move(upStateSelected), upStateNormal)),
      downStateNormal(orElse(std::move(downStateNormal), upStateNormal)),
      downStateSelected(orElse(std::move(downStateSelected), this->upStateSelected)),
      textNormal(std::move(textNormal)),
      textSelected(std::move(textSelected)) {}

std::shared_ptr<ToggleButton> ToggleButton::simple(TexturePtr upStateNormal, TexturePtr upStateSelected,
                                                   AudioPtr clickSound) {
    return std::make_shared<ToggleButton>(std::move(upStateNormal), std::move(upStateSelected), "", "", nullptr,
                                          nullptr, std::move(clickSound));
}

void ToggleButton::setSelected(bool selected) {
    // Pictures or labels assigned to the fields later show only at the next real change of state.
    if (selected == selected_) return;
    selected_ = selected;
    setUpState(selected_ ? upStateSelected : upStateNormal);
    setDownState(selected_ ? downStateSelected : downStateNormal);
    setText(selected_ ? textSelected : textNormal);
}

}  // namespace gaming
