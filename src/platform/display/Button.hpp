#pragma once

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"

namespace platform {

// A picture that can be pressed: the up texture, the down texture while a touch that began on it
// is held over it (without one, the picture shrinks slightly about its centre), and an optional
// label over the picture. Releasing the touch over the button dispatches "triggered" (bubbling).
class Button : public DisplayObjectContainer {
public:
    static constexpr double DOWN_SCALE = 0.9;
    // How far a held touch may stray outside before the button looks released again.
    static constexpr double MAX_DRAG_DISTANCE = 50;

    static std::shared_ptr<Button> create(std::shared_ptr<Texture> upState, const std::string& text = "",
                                          std::shared_ptr<Texture> downState = nullptr);

    const std::shared_ptr<Texture>& upState() const { return upState_; }
    void setUpState(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& downState() const { return downState_; }
    void setDownState(std::shared_ptr<Texture> texture);

    const std::string& text() const;
    // An empty text removes the label.
    void setText(const std::string& text);
    // The label, made on first use, sized to the picture.
    TextField& label();
    // The picture; scale it to change the button's natural size.
    Image& background() { return *background_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isPressed() const { return pressed_; }


private:
    explicit Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState);
    void onTouch(Event& event);
    void showPressed(bool pressed);
    void fitLabel();

    std::shared_ptr<Texture> upState_;
    std::shared_ptr<Texture> downState_;
    std::shared_ptr<DisplayObjectContainer> contents_;
    std::shared_ptr<Image> background_;
    std::shared_ptr<TextField> label_;
    bool enabled_ = true;
    bool pressed_ = false;
    bool shownDown_ = false;
    ScopedListener touchListener_;
};

}  // namespace platform
