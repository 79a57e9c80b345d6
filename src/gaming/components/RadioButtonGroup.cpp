/*
 * Keeps a list of toggle buttons, each stored with its touch listener, and lets one be selected at
 * a time. A touch that begins on a member deselects the others, records the member and dispatches
 * a change event if it differs from the last one touched. Selection by index takes the same
 * deselecting step but dispatches nothing.
 */
#include "gaming/components/RadioButtonGroup.hpp"

#include "platform/input/Touch.hpp"

#include <algorithm>

namespace gaming {

std::vector<std::shared_ptr<ToggleButton>> RadioButtonGroup::buttons() const {
    std::vector<std::shared_ptr<ToggleButton>> out;
    for (const auto& member : members_) out.push_back(member.button);
    return out;
}

// Gives -1 for a button outside the group, and for null, since addButton refuses null.
int RadioButtonGroup::indexOf(const ToggleButton* button) const {
    const auto found =
        std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.button.get() == button; });
    return found == members_.end() ? -1 : int(found - members_.begin());
}

void RadioButtonGroup::addButton(const std::shared_ptr<ToggleButton>& button) {
    // A second entry for the same button would handle each touch twice.
    if (!button || indexOf(button.get()) >= 0) return;
    ToggleButton* raw = button.get();
    members_.push_back({button, button->addEventListener(platform::TouchEvent::TOUCH, [this, raw](platform::Event& event) {
                            memberTouched(*raw, event);
                        })});
}

void RadioButtonGroup::removeButton(const std::shared_ptr<ToggleButton>& button) {
    const int index = indexOf(button.get());
    // Erasing the entry drops the button and its listener together.
    if (index >= 0) members_.erase(members_.begin() + index);
}

void RadioButtonGroup::deselectAllBut(const ToggleButton* keep) {
    for (const auto& member : members_)
        if (member.button.get() != keep) member.button->setSelected(false);
}

void RadioButtonGroup::setSelectedIndex(int index) {
    selectedIndex_ = index;
    const bool exists = index >= 0 && index < int(members_.size());
    const ToggleButton* chosen = exists ? members_[std::size_t(index)].button.get() : nullptr;
    // For an index outside the list chosen is null, which matches no member, so all are
    // deselected.
    deselectAllBut(chosen);
    if (exists) members_[std::size_t(index)].button->setSelected(true);
}

void RadioButtonGroup::memberTouched(ToggleButton& button, platform::Event& event) {
    const auto* touch = dynamic_cast<platform::TouchEvent*>(&event);
    if (!touch || !touch->getTouch(&button, platform::TouchPhase::Began)) return;
    deselectAllBut(&button);
    // Compared before selectedButton_ is replaced below; afterwards the two would always match.
    const bool changed = selectedButton_.get() != &button;
    selectedIndex_ = indexOf(&button);
    selectedButton_ = members_[std::size_t(selectedIndex_)].button;
    button.setSelected(true);
    if (changed) {
        RadioButtonGroupEvent change(selectedIndex_);
        dispatchEvent(change);
    }
}

}  // namespace gaming
