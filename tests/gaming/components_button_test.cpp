/*
 * Drives buttons, toggle buttons and radio groups with simulated pointer reports and checks
 * sounds, triggers, textures and selection. ButtonTest puts a button on the fixture's stage, where
 * the reports sent by tap(), down(), move() and up() can hit it. RadioTest builds on that with
 * three toggles side by side in one group and records the index carried by its change events. A
 * press and its release are separate steps, because sound and toggling belong to the first and the
 * trigger to the second.
 */
#include "components_fixture.hpp"

#include "gaming/components/Button.hpp"
#include "gaming/components/RadioButtonGroup.hpp"
#include "gaming/components/ToggleButton.hpp"

#include <gtest/gtest.h>

namespace gaming {
namespace {

// Stands in for a real sound and only counts plays, so a test can tell how often a press was heard
// without any audio device.
class CountingSound : public pindra::IAudio {
public:
    void load(const std::string&, const pindra::AudioSource&) override {}
    void unload() override {}
    void update() override {}
    double volume() const override { return 1; }
    void setVolume(double) override {}
    void play(int, double) override { ++plays; }
    void stop() override {}
    void dispose() override {}
    int plays = 0;
};

class ButtonTest : public test_support::ComponentsTest {
protected:
    // Puts the button on the stage at (x, 0), 100 × 100 at content scale 1.
    template <class B>
    std::shared_ptr<B> place(std::shared_ptr<B> button, double x = 0) {
        // Touches are delivered through the stage, so a button that is not on it could not be hit.
        stage->addChild(button);
        button->setActualPosition(x, 0);
        return button;
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
    // Two separate textures of equal size: comparing the pointers tells which state is shown,
    // while the button stays 100 × 100.
    std::shared_ptr<platform::ConcreteTexture> up_ = texture(100, 100), chosen_ = texture(100, 100);
};

TEST_F(ButtonTest, NaturalSizeIsTheUpTextureTimesTheContentScale) {
    // The scale is set before the button is built. At scale 2 the 100 × 100 texture gives a button
    // of 200 × 200.
    useContentScale2();
    Button button(up_);
    EXPECT_EQ(button.width(), 200);
    EXPECT_EQ(button.height(), 200);
}

TEST_F(ButtonTest, SoundPlaysOnPressAndTriggerComesOnReleaseOverTheButton) {
    auto button = place(std::make_shared<Button>(up_, "", nullptr, sound));
    int triggers = 0;
    auto handle = button->addEventListener("triggered", [&](platform::Event&) { ++triggers; });
    down(50, 50);
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(triggers, 0);
    up(50, 50);
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(triggers, 1);

    // The second press is dragged to (390, 390), which is off the 100 × 100 button but still
    // inside the 400 × 400 stage.
    down(50, 50);
    move(390, 390);
    up(390, 390);
    EXPECT_EQ(sound->plays, 2);  // released outside: heard, not triggered
    EXPECT_EQ(triggers, 1);
}

TEST_F(ButtonTest, ButtonWithoutSoundStillTriggers) {
    auto button = place(Button::simple(up_));
    int triggers = 0;
    auto handle = button->addEventListener("triggered", [&](platform::Event&) { ++triggers; });
    tap(10, 10);
    EXPECT_EQ(triggers, 1);
}

TEST_F(ButtonTest, ToggleFlipsOnPressEvenWhenReleasedOutside) {
    auto toggle = place(std::make_shared<ToggleButton>(up_, chosen_, "off", "on", nullptr, nullptr, sound));
    int triggers = 0;
    auto handle = toggle->addEventListener("triggered", [&](platform::Event&) { ++triggers; });
    // The press alone flips the selection, so the textures and the text are checked before any
    // release.
    down(50, 50);
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(toggle->upState(), chosen_);
    // No down textures were passed, so the pressed look of the selected state is also the selected
    // up texture.
    EXPECT_EQ(toggle->downState(), chosen_);
    EXPECT_EQ(toggle->text(), "on");
    move(390, 390);
    up(390, 390);
    // Leaving the button before the release suppresses the trigger but does not undo the flip.
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(sound->plays, 1);
    tap(50, 50);
    EXPECT_FALSE(toggle->selected());
    EXPECT_EQ(toggle->upState(), up_);
    EXPECT_EQ(toggle->text(), "off");
}

TEST_F(ButtonTest, ToggleTexturesDefaultFromTheNormalSet) {
    // With one texture the remaining states fall back to it. With two, each down state takes the
    // up texture of its own selection state.
    ToggleButton plain(up_);
    EXPECT_EQ(plain.upStateSelected, up_);
    EXPECT_EQ(plain.downStateNormal, up_);
    EXPECT_EQ(plain.downStateSelected, up_);
    ToggleButton two(up_, chosen_);
    EXPECT_EQ(two.downStateSelected, chosen_);
    EXPECT_EQ(two.downStateNormal, up_);
}

TEST_F(ButtonTest, WritingTheCurrentSelectionLeavesTheTexturesAlone) {
    ToggleButton toggle(up_, chosen_);
    auto other = texture(5, 5);
    // A marker texture that neither selection state uses. It survives setSelected(false), which
    // changes nothing, and gives way when setSelected(true) really switches state.
    toggle.setUpState(other);
    toggle.setSelected(false);
    EXPECT_EQ(toggle.upState(), other);
    toggle.setSelected(true);
    EXPECT_EQ(toggle.upState(), chosen_);
}

class RadioTest : public ButtonTest {
protected:
    RadioTest() {
        for (int i = 0; i < 3; ++i) {
            // The members start at x = 0, 100 and 200 and are 100 wide, so a tap at x = 150 hits
            // index 1 and one at x = 250 hits index 2.
            members.push_back(place(ToggleButton::simple(up_, chosen_), 100.0 * i));
            group.addButton(members.back());
        }
        handle = group.addEventListener(RadioButtonGroupEvent::CHANGE, [this](platform::Event& event) {
            // The cast is unchecked: it relies on the group sending CHANGE as a
            // RadioButtonGroupEvent.
            changes.push_back(static_cast<RadioButtonGroupEvent&>(event).index);
        });
    }
    std::vector<bool> selection() const {
        std::vector<bool> out;
        for (const auto& member : members) out.push_back(member->selected());
        return out;
    }

    RadioButtonGroup group;
    std::vector<std::shared_ptr<ToggleButton>> members;
    std::vector<int> changes;
    // Declared last so that it is destroyed first, before the group it listens to and the vector
    // its callback writes to.
    platform::ScopedListener handle;
};

TEST_F(RadioTest, TouchSelectsOneMemberAndAnnouncesOnlyNewChoices) {
    tap(150, 50);
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group.selectedIndex(), 1);
    EXPECT_EQ(group.selectedButton(), members[1]);
    tap(250, 50);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    tap(250, 50);  // its own toggle flips it off, the group selects it again
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    // Three taps give two entries, because the third one chose the member that was already chosen.
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(RadioTest, ProgramSelectionKeepsTheTouchedMemberSoTheNextTouchAnnounces) {
    // Selecting by index switches the member on but leaves selectedButton() empty. The tap then
    // flips that member off, the group selects it again, and one change with index 2 is on record.
    group.setSelectedIndex(2);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group.selectedButton(), nullptr);
    tap(250, 50);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
}

TEST_F(RadioTest, IndexWithoutAMemberDeselectsEveryone) {
    group.setSelectedIndex(1);
    // Index 7 has no member among the three, yet it is stored as given and member 1 loses its
    // selection.
    group.setSelectedIndex(7);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group.selectedIndex(), 7);
}

TEST_F(RadioTest, MembersJoinOnceAndRemovedOnesAreIgnored) {
    // Adding a member twice leaves the count at 3. After its removal the toggle is still on the
    // stage, so the tap reaches it but the group announces nothing.
    group.addButton(members[0]);
    EXPECT_EQ(group.buttons().size(), 3u);
    group.removeButton(members[0]);
    EXPECT_EQ(group.buttons().size(), 2u);
    tap(50, 50);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(members[0]->selected());  // only its own toggle ran
}

}  // namespace
}  // namespace gaming
