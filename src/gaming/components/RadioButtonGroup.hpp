#pragma once

#include "gaming/components/ToggleButton.hpp"

#include "platform/events/EventDispatcher.hpp"

#include <memory>
#include <vector>

namespace gaming {

// "change", with the position newly selected by a touch.
class RadioButtonGroupEvent : public platform::Event {
public:
    static constexpr const char* CHANGE = "change";
    explicit RadioButtonGroupEvent(int index) : Event(CHANGE), index(index) {}
    int index;
};

// Toggle buttons acting as one choice: a press on a member selects it alone.
class RadioButtonGroup : public platform::EventDispatcher {
public:
    void addButton(const std::shared_ptr<ToggleButton>& button);
    void removeButton(const std::shared_ptr<ToggleButton>& button);
    // The members in the order added.
    std::vector<std::shared_ptr<ToggleButton>> buttons() const;

    int selectedIndex() const { return selectedIndex_; }
    // Selects the member there alone (none past the end); the member last touched stays as it was.
    void setSelectedIndex(int index);
    // The member last selected by a touch.
    const std::shared_ptr<ToggleButton>& selectedButton() const { return selectedButton_; }

private:
    struct Member {
        std::shared_ptr<ToggleButton> button;
        platform::ScopedListener touches;
    };
    void memberTouched(ToggleButton& button, platform::Event& event);
    void deselectAllBut(const ToggleButton* keep);
    int indexOf(const ToggleButton* button) const;

    std::vector<Member> members_;
    int selectedIndex_ = 0;
    std::shared_ptr<ToggleButton> selectedButton_;
};

}  // namespace gaming
