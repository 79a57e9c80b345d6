/*
 * Supplies the shared building steps of the screens: each helper makes a part, adds it with its
 * layouts and returns it for further setup. Textures pass through orBlank() on the way, so callers
 * need not test them. Listeners made here go through keep() into the view's own list and last no
 * longer than the view, which lets actions capture it. Navigation is sent as events from the view
 * itself, so it depends on the view's place in the display tree.
 */
#include "game/screens/ScreenView.hpp"

#include "game/consts/TextStyle.hpp"
#include "game/screens/FittedLayoutContext.hpp"
#include "game/sounds/GameSoundBundle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/DisplayObject.hpp"

namespace game {

gaming::Layouts designBox(double width, double height, std::initializer_list<gaming::LayoutPtr> placement) {
    gaming::Layouts layouts{gaming::$width(width).rcpx(), gaming::$height(height).rcpx()};
    layouts.insert(layouts.end(), placement);
    return layouts;
}

// The fitted context wraps a basic one that measures this view, so it must be in place before a
// subclass adds its first child.
ScreenView::ScreenView() {
    setLayoutContext(std::make_shared<FittedLayoutContext>(std::make_shared<gaming::BasicLayoutContext>(this)));
}

ScreenView::Texture ScreenView::orBlank(Texture texture) {
    if (texture) return texture;
    platform::logWarn("A picture is missing from its atlas; a blank stands in for it");
    // One pixel with all channels zero is fully transparent, so the layout's box stays but nothing
    // is seen in it.
    const std::uint32_t clear = 0;
    return platform::ConcreteTexture::fromPixels({1, 1, &clear});
}

std::shared_ptr<gaming::Button> ScreenView::addButton(const Texture& up, const Texture& down,
                                                      const gaming::Layouts& layouts, std::function<void()> action) {
    auto button = std::make_shared<gaming::Button>(orBlank(up), "", orBlank(down),
                                                   GameSoundBundle().getAudio(GameSoundBundle::CLICK));
    addElement(button, layouts);
    listenTriggered(*button, std::move(action));
    return button;
}

void ScreenView::listenTriggered(gaming::Button& button, std::function<void()> action) {
    keep(button.addEventListener(platform::DisplayEvent::TRIGGERED,
                                 [action = std::move(action)](platform::Event&) { action(); }));
}

// With a scale factor of 0.5, a size of 100 becomes 50 on the stage.
std::shared_ptr<gaming::TextField> ScreenView::addText(std::string raw, double fontSize,
                                                       const gaming::Layouts& layouts) {
    // The size is in design units too, so a text keeps its share of the screen on every stage.
    auto text = std::make_shared<gaming::TextField>(std::move(raw), TextStyle::FONT,
                                                    fontSize * FittedLayoutContext::scaleFactor(), TextStyle::COLOR);
    text->setAutoScale(true);
    text->setTouchable(false);
    addElement(text, layouts);
    return text;
}

std::shared_ptr<gaming::Image> ScreenView::addPicture(const Texture& texture, const gaming::Layouts& layouts) {
    auto picture = std::make_shared<gaming::Image>(orBlank(texture));
    picture->setTouchable(false);
    addElement(picture, layouts);
    return picture;
}

// Without blending the picture replaces whatever was drawn beneath it, so call this before adding
// the other parts.
void ScreenView::addMenuBackground() {
    auto background = addPicture(CommonTextures().menuBackground());
    background->setBlendMode(platform::BlendMode::None);
}

void ScreenView::request(const char* type, const std::string& state) {
    gaming::ViewStateEvent event(type, state);
    dispatchEvent(event);
}

void ScreenView::switchThenClose(const std::string& state, const std::string& popUp) {
    // Taken before the switch, because handling that event can remove this view and clear
    // parent(). The shared pointer also keeps the container alive until the close has been sent.
    const auto container = parent() ? parent()->shared_from_this() : nullptr;
    request(gaming::ViewStateEvent::SWITCH_TO_STATE, state);
    gaming::ViewStateEvent close(gaming::ViewStateEvent::CLOSE_POPUP, popUp);
    // A view still in the tree sends the close itself. One that the switch has removed no longer
    // reaches the navigator, so its former container sends it. A view that had no container to
    // begin with falls back to itself.
    if (parent() || !container) {
        dispatchEvent(close);
    } else {
        container->dispatchEvent(close);
    }
}

void ScreenView::onEnter(std::function<void()> fn) {
    keep(addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [fn = std::move(fn)](platform::Event&) { fn(); }));
}

void ScreenView::onLeave(std::function<void()> fn) {
    keep(addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE,
                          [fn = std::move(fn)](platform::Event&) { fn(); }));
}

}  // namespace game
