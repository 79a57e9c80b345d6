/*
 * Wraps a platform button as a layout element, passing its localized label on to the inner button
 * and answering the start of a touch with a sound and the pressed() hook.
 */
#include "gaming/components/Button.hpp"

#include "gaming/core/GameGlobals.hpp"

namespace gaming {

// The label callback uses button_, so button_ must stay declared before text_.
Button::Button(TexturePtr upState, std::string text, TexturePtr downState, AudioPtr clickSound)
    : button_(platform::Button::create(std::move(upState), "", std::move(downState))),
      clickSound_(std::move(clickSound)),
      text_(std::move(text), [this](const std::string& shown) { button_->setText(shown); }) {
    const double scale = GameGlobals::contentScaleFactor();
    button_->background().setScaleX(scale);
    button_->background().setScaleY(scale);
    addChild(button_);
    touchListener_ = addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& event) { onTouch(event); });
}

Button::~Button() = default;

std::shared_ptr<Button> Button::simple(TexturePtr upState, AudioPtr clickSound) {
    return std::make_shared<Button>(std::move(upState), "", nullptr, std::move(clickSound));
}

void Button::onTouch(platform::Event& event) {
    const auto* touch = dynamic_cast<platform::TouchEvent*>(&event);
    // Moves and releases stop here, so the sound and pressed() come once at the start of a touch.
    if (!touch || !touch->getTouch(this, platform::TouchPhase::Began)) return;
    if (clickSound_) clickSound_->play();
    pressed();
}

}  // namespace gaming
