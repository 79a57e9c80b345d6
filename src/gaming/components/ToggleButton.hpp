#pragma once

#include "gaming/components/Button.hpp"

namespace gaming {

// A button that keeps a selected state, flipped on every press, with a picture set and a label
// for each state.
class ToggleButton : public Button {
public:
    explicit ToggleButton(TexturePtr upStateNormal, TexturePtr upStateSelected = nullptr, std::string textNormal = "",
                          std::string textSelected = "", TexturePtr downStateNormal = nullptr,
                          TexturePtr downStateSelected = nullptr, AudioPtr clickSound = nullptr);
    static std::shared_ptr<ToggleButton> simple(TexturePtr upStateNormal, TexturePtr upStateSelected = nullptr,
                                                AudioPtr clickSound = nullptr);

    TexturePtr upStateNormal;
    TexturePtr upStateSelected;
    TexturePtr downStateNormal;
    TexturePtr downStateSelected;
    std::string textNormal;
    std::string textSelected;

    bool selected() const { return selected_; }
    // A new value shows the pictures and label of that state.
    void setSelected(bool selected);

protected:
    void pressed() override { setSelected(!selected_); }

private:
    bool selected_ = false;
};

}  // namespace gaming
