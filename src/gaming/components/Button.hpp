#pragma once

#include "gaming/components/DisplayElement.hpp"
#include "gaming/components/LocalizedText.hpp"

#include "pindra/audio/IAudio.hpp"

#include "platform/display/Button.hpp"
#include "platform/input/Touch.hpp"

#include <memory>
#include <string>

namespace gaming {

// The platform's button under layouts: its picture at the content scale factor, a click sound on
// every press, and a label that follows the locale. Screens act on its "triggered" event, which
// the platform dispatches when a touch is released over it.
class Button : public DisplayElement<platform::DisplayObjectContainer> {
public:
    using TexturePtr = std::shared_ptr<platform::Texture>;
    using AudioPtr = std::shared_ptr<pindra::IAudio>;

    explicit Button(TexturePtr upState, std::string text = "", TexturePtr downState = nullptr,
                    AudioPtr clickSound = nullptr);
    ~Button() override;
    static std::shared_ptr<Button> simple(TexturePtr upState, AudioPtr clickSound = nullptr);

    const TexturePtr& upState() const { return button_->upState(); }
    void setUpState(TexturePtr texture) { button_->setUpState(std::move(texture)); }
    const TexturePtr& downState() const { return button_->downState(); }
    void setDownState(TexturePtr texture) { button_->setDownState(std::move(texture)); }

    // The raw label, placeholders and all; an empty one shows no label.
    const std::string& text() const { return text_.raw(); }
    void setText(std::string text) { text_.setRaw(std::move(text)); }
    const std::string& textLocalized() const { return button_->text(); }

    const AudioPtr& clickSound() const { return clickSound_; }
    // The platform button inside, which draws and triggers.
    platform::Button& platformButton() { return *button_; }


protected:
    // Runs on every press, after the click sound.
    virtual void pressed() {}

private:
    void onTouch(platform::Event& event);

    std::shared_ptr<platform::Button> button_;
    AudioPtr clickSound_;
    LocalizedText text_;
    platform::ScopedListener touchListener_;
};

}  // namespace gaming
