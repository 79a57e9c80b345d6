/*
 * Ties a music to the runtime's deactivate and activate events: going to the background stops one
 * with a valid channel and marks it paused, coming back starts it with the loop count and volume
 * it still holds.
 */
#include "pindra/audio/MusicDefault.hpp"

#include "platform/core/Runtime.hpp"

namespace pindra {

MusicDefault::MusicDefault() : SFXDefault(internal::AudioGroup::Music) {
    platform::Runtime& runtime = platform::Runtime::current();
    deactivateListener_ =
        runtime.addEventListener(platform::RuntimeEvent::DEACTIVATE, [this](platform::Event&) { onDeactivate(); });
    activateListener_ =
        runtime.addEventListener(platform::RuntimeEvent::ACTIVATE, [this](platform::Event&) { onActivate(); });
}

void MusicDefault::stop() {
    SFXDefault::stop();
    paused_ = false;
}

void MusicDefault::dispose() {
    SFXDefault::dispose();
    deactivateListener_.remove();
    activateListener_.remove();
}

void MusicDefault::onDeactivate() {
    if (!channel().valid()) return;
    stop();
    // Set after stop, which clears the flag; the other way round nothing would resume.
    paused_ = true;
}

void MusicDefault::onActivate() {
    if (!paused_) return;
    if (volume() > 0) start();
    paused_ = false;
}

}  // namespace pindra
