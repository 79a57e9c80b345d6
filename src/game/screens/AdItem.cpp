/*
 * Listens for touches on itself for as long as it lives and opens the link when a touch begins on
 * the picture, not when it lifts.
 */
#include "game/screens/AdItem.hpp"

#include "platform/input/Touch.hpp"

namespace game {

AdItem::AdItem(std::shared_ptr<platform::Texture> texture, GameURL link)
    : Image(std::move(texture)), link_(link) {
    touches_ = addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& event) {
        const auto* touch = dynamic_cast<platform::TouchEvent*>(&event);
        if (touch && touch->getTouch(this, platform::TouchPhase::Began)) GameURLs::open(link_);
    });
}

}  // namespace game
