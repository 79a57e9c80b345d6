/*
 * Starts a fade each time the quad joins the stage, building the effect once and replaying it
 * afterwards.
 */
#include "gaming/navigation/PopUpCover.hpp"

namespace gaming {

namespace {
// Lets the cover's own fade reach the cover without owning it: the cover owns the fade.
class WeakTarget : public platform::PropertyTarget {
public:
    explicit WeakTarget(std::weak_ptr<platform::PropertyTarget> target) : target_(std::move(target)) {}
    double getProperty(std::string_view name) const override {
        auto target = target_.lock();
        // With the cover gone there is no value to report, so NaN stands for none; writes are
        // dropped.
        return target ? target->getProperty(name) : std::numeric_limits<double>::quiet_NaN();
    }
    void setProperty(std::string_view name, double value) override {
        if (auto target = target_.lock()) target->setProperty(name, value);
    }

private:
    std::weak_ptr<platform::PropertyTarget> target_;
};
}  // namespace

PopUpCover::PopUpCover() : Quad(0) {
    addedToStage_ = addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { fadeIn(); });
}

void PopUpCover::fadeIn() {
    // Built here and not in the constructor, where weak_from_this() is still empty because no
    // shared_ptr owns the object yet.
    if (!fade_) {
        fade_ = std::make_shared<Fade>(std::make_shared<WeakTarget>(weak_from_this()), FADE_DURATION, COVER_ALPHA, 0);
        fade_->setTransition("linear");
    }
    fade_->play();
}

}  // namespace gaming
