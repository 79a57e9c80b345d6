#pragma once

#include "game/popups/DialogView.hpp"

#include "gaming/components/RadioButtonGroup.hpp"
#include "gaming/locale/LocaleManager.hpp"

#include <memory>
#include <string>

namespace game {

// The choice of language: English or Russian. A touch selects one; its trigger sets the locale
// and closes the pop-up.
class LocalePopUpView : public DialogView {
public:
    LocalePopUpView();

    std::shared_ptr<gaming::LocaleManager> lm;
    gaming::RadioButtonGroup group;


private:
    void addChoice(const Texture& normal, const Texture& selected, const char* code, double offset);
    void choose(const std::string& code);
    // The group's index of a locale code: none for an unknown one, and "ua" has no toggle.
    static int indexOf(const std::optional<std::string>& code);
};

}  // namespace game
