/*
 * Turns touches on a picture into a pressed look and a "triggered" event. The picture and the
 * label sit in contents_, a child of the button, so the shrink of a press leaves the button's own
 * position and scale to its owner. Two flags follow a touch: pressed_ holds from its start to its
 * end, while shownDown_ is the current look, changes only in showPressed and drops when the touch
 * strays too far.
 */
#include "platform/display/Button.hpp"

#include "platform/input/Touch.hpp"

#include <stdexcept>

namespace platform {

std::shared_ptr<Button> Button::create(std::shared_ptr<Texture> upState, const std::string& text,
                                       std::shared_ptr<Texture> downState) {
    // The constructor is private, so std::make_shared cannot reach it. A shared_ptr must own the
    // button before a touch arrives, as onTouch calls shared_from_this.
    auto button = std::shared_ptr<Button>(new Button(std::move(upState), std::move(downState)));
    button->addChild(button->contents_);
    button->contents_->addChild(button->background_);
    if (!text.empty()) button->setText(text);
    return button;
}

Button::Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState)
    : upState_(std::move(upState)), downState_(std::move(downState)),
      contents_(std::make_shared<DisplayObjectContainer>()) {
    // Tests the member, since the parameter has been moved from by now.
    if (!upState_) throw std::invalid_argument("A button needs an up texture");
    background_ = std::make_shared<Image>(upState_);
    touchListener_ = addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(e); });
}

void Button::setUpState(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("A button needs an up texture");
    upState_ = std::move(texture);
    // Without a down texture the pressed look is the up texture shrunk, so the new one shows at
    // once even during a press.
    if (!shownDown_ || !downState_) background_->setTexture(upState_);
}

void Button::setDownState(std::shared_ptr<Texture> texture) {
    downState_ = std::move(texture);
    if (shownDown_) showPressed(true);
}

const std::string& Button::text() const {
    static const std::string none;
    return label_ ? label_->text() : none;
}

void Button::setText(const std::string& text) {
    if (text.empty()) {
        // contents_ shares ownership of the label; dropping label_ alone would leave the old text
        // on display.
        if (label_) label_->removeFromParent();
        label_.reset();
        return;
    }
    label().setText(text);
}

TextField& Button::label() {
    if (!label_) {
        label_ = std::make_shared<TextField>(1, 1, "");
        // Touches on the words pass through to the picture beneath.
        label_->setTouchable(false);
        contents_->addChild(label_);
        fitLabel();
    }
    return *label_;
}

void Button::fitLabel() {
    // Measured inside contents_, so the picture's own scale counts but the shrink of a press does
    // not: a label made during a press still gets the full size.
    const Rectangle picture = background_->getBounds(contents_.get());
    label_->setX(picture.x);
    label_->setY(picture.y);
    label_->setWidth(picture.width);
    label_->setHeight(picture.height);
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Forgets the touch in progress, so its release triggers nothing even if the button is
        // enabled again before then.
        pressed_ = false;
        showPressed(false);
    }
}

void Button::showPressed(bool down) {
    shownDown_ = down;
    if (downState_) {
        background_->setTexture(down ? downState_ : upState_);
        return;
    }
    // The picture's own scale stays as the owner set it; the shrink is on the contents.
    const Rectangle picture = background_->getBounds(contents_.get());
    const double s = down ? DOWN_SCALE : 1.0;
    contents_->setScaleX(s);
    contents_->setScaleY(s);
    // Half of the lost size goes to each side. A picture from 0 to 200 at scale 0.9 is 180 wide
    // and moves by 0.05 * 200 = 10, so it spans 10 to 190.
    contents_->setX(down ? (1 - s) / 2 * picture.right() : 0);
    contents_->setY(down ? (1 - s) / 2 * picture.bottom() : 0);
}

void Button::onTouch(Event& event) {
    if (!enabled_) return;
    auto& touches = static_cast<TouchEvent&>(event);
    const Touch* touch = touches.getTouch(this);
    if (touch == nullptr || touch->phase == TouchPhase::Hover) return;
    auto self = shared_from_this();  // a "triggered" listener may drop the button
    const Rectangle box = getBounds(this);
    const Point at = touch->getLocation(this);
    switch (touch->phase) {
        case TouchPhase::Began:
            pressed_ = true;
            showPressed(true);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (pressed_) {
                // The margin applies on all four sides: a box from 0 to 200 accepts -50 to 250.
                const bool near = at.x >= box.x - MAX_DRAG_DISTANCE && at.y >= box.y - MAX_DRAG_DISTANCE &&
                                  at.x <= box.right() + MAX_DRAG_DISTANCE && at.y <= box.bottom() + MAX_DRAG_DISTANCE;
                if (near != shownDown_) showPressed(near);
            }
            break;
        case TouchPhase::Ended: {
            // The state is cleared before the dispatch, so listeners find the button already
            // released. The hit test has no drag margin: letting go 20 outside the picture
            // triggers nothing, though the button still looked pressed.
            const bool wasPressed = pressed_;
            pressed_ = false;
            showPressed(false);
            if (wasPressed && hitTest(at) != nullptr) dispatchEventWith(DisplayEvent::TRIGGERED, true);
            break;
        }
        case TouchPhase::Hover: break;
    }
}

}  // namespace platform
