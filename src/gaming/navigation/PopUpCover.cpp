#include "gaming/navigation/PopUpCover.hpp"

namespace gaming {

PopUpCover::PopUpCover() : Quad(0) {
    stageListeners_.emplace_back(
        addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { fadeIn(); }));
    stageListeners_.emplace_back(
        addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) { dropFade(); }));
}

void PopUpCover::fadeIn() {
    dropFade();
    // The fade holds the cover while it runs; it lets go on completion or when the cover leaves.
    fade_ = std::make_shared<Fade>(shared_from_this(), FADE_DURATION, COVER_ALPHA, 0);
    fade_->setTransition("linear");
    fade_->setDisposeOnComplete(true);
    fade_->play();
}

void PopUpCover::dropFade() {
    if (fade_) fade_->dispose();
    fade_.reset();
}

}  // namespace gaming
