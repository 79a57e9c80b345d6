#pragma once

#include "gaming/components/Button.hpp"
#include "gaming/components/Image.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/components/TextField.hpp"

#include "platform/events/EventDispatcher.hpp"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace game {

// A box of width x height design units with the records that place it.
gaming::Layouts designBox(double width, double height, std::initializer_list<gaming::LayoutPtr> placement);

// The base of the game's screens, pop-ups and their panels: children are measured on the design
// canvas fitted inside the stage (FittedLayoutContext), and it makes the parts they are built of.
class ScreenView : public gaming::Sprite {
public:
    using Texture = std::shared_ptr<platform::Texture>;

    // The texture, or a blank stand-in (logged) when its atlas could not provide it, so a broken
    // asset file leaves a gap instead of stopping the game.
    static Texture orBlank(Texture texture);

protected:
    ScreenView();

    // A button with the click sound that runs `action` when a touch is released over it.
    std::shared_ptr<gaming::Button> addButton(const Texture& up, const Texture& down, const gaming::Layouts& layouts,
                                              std::function<void()> action);
    // A text in the game's font and colour, `fontSize` design units high at most and shrunk until
    // it fits its box, centred both ways, not touchable.
    std::shared_ptr<gaming::TextField> addText(std::string raw, double fontSize, const gaming::Layouts& layouts);
    // A picture that lets touches through.
    std::shared_ptr<gaming::Image> addPicture(const Texture& texture, const gaming::Layouts& layouts = {});
    // The menu-side background over the whole screen at its natural size, drawn without blending.
    void addMenuBackground();

    // Sends a view-state event up to the navigator.
    void request(const char* type, const std::string& state);
    // Switches to `state`, then closes the pop-up `popUp`. The close reaches the navigator also
    // when the switch has already taken this view out of its container.
    void switchThenClose(const std::string& state, const std::string& popUp);

    // Runs `fn` each time the view enters, or leaves, the display tree.
    void onEnter(std::function<void()> fn);
    void onLeave(std::function<void()> fn);
    void listenTriggered(gaming::Button& button, std::function<void()> action);
    void keep(platform::ListenerHandle handle) { listeners_.emplace_back(std::move(handle)); }

private:
    std::vector<platform::ScopedListener> listeners_;
};

}  // namespace game
