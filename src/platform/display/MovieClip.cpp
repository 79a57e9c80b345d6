/*
 * Steps an image through its list of textures as time is fed in. advanceTime() collects seconds in
 * elapsed_ and spends them one frame at a time, while setCurrentFrame() jumps and discards what
 * was collected. The constructor refuses an empty list, and the rest of the code relies on that
 * when it takes the last index as size minus one.
 */
#include "platform/display/MovieClip.hpp"

#include <limits>
#include <stdexcept>

namespace platform {

namespace {
const std::shared_ptr<Texture>& firstFrame(const std::vector<std::shared_ptr<Texture>>& frames) {
    if (frames.empty() || !frames.front()) throw std::invalid_argument("A frame animation needs frames");
    return frames.front();
}
}  // namespace

// The base is initialised before frames_, so firstFrame() still sees the full list before it is
// moved.
MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps) : Image(firstFrame(frames)), frames_(std::move(frames)) {
    for (const auto& frame : frames_)
        if (!frame) throw std::invalid_argument("A frame animation's frames must all be textures");
    setFps(fps);
}

void MovieClip::setFps(double fps) {
    // Written as a negation so that NaN is refused too.
    if (!(fps > 0)) throw std::invalid_argument("A frame animation needs a positive frame rate");
    fps_ = fps;
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(std::size_t index) {
    // An index past the end shows the last frame: 9 of 4 frames gives 3.
    current_ = std::min(index, frames_.size() - 1);
    elapsed_ = 0;
    setTexture(frames_[current_]);
}

double MovieClip::secondsToNextEvent() const {
    if (!playing_) return std::numeric_limits<double>::infinity();
    return std::max(0.0, 1.0 / fps_ - elapsed_);
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || !(seconds > 0)) return;
    auto self = shared_from_this();  // a "complete" listener may drop the clip
    const double frameTime = 1.0 / fps_;
    elapsed_ += seconds;
    const std::size_t last = frames_.size() - 1;
    // At 12 frames a second, 0.25 seconds is three steps. The small tolerance keeps rounding from
    // delaying a step that is due, and playing_ is tested each time because a listener may pause
    // the clip.
    while (elapsed_ >= frameTime - 1e-9 && playing_) {
        elapsed_ -= frameTime;
        if (current_ < last) {
            ++current_;
            setTexture(frames_[current_]);
            if (current_ == last && !loop_) {
                playing_ = false;
                // Set before the event so that isComplete(), which needs elapsed_ above zero, is
                // already true for listeners.
                elapsed_ = frameTime;
                dispatchEventWith(DisplayEvent::COMPLETE);
            }
        } else if (loop_) {
            current_ = 0;
            setTexture(frames_[current_]);
            dispatchEventWith(DisplayEvent::COMPLETE);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace platform
