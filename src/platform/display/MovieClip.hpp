#pragma once

#include "platform/animation/Animatable.hpp"
#include "platform/display/Image.hpp"

#include <vector>

namespace platform {

// Shows a list of textures one after another at a fixed rate, advanced by whichever animation
// clock it is added to. At the last frame it dispatches "complete"; looping, it starts over,
// otherwise it stops there.
class MovieClip : public Image, public IAnimatable {
public:
    // Throws std::invalid_argument without frames or with a rate that is not positive.
    MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps = 12);

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    // Back to the first frame, not playing.
    void stop();
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    double fps() const { return fps_; }
    void setFps(double fps);
    std::size_t numFrames() const { return frames_.size(); }
    std::size_t currentFrame() const { return current_; }
    void setCurrentFrame(std::size_t index);
    // True once a clip that does not loop has reached its last frame.
    bool isComplete() const { return !loop_ && !playing_ && current_ + 1 == frames_.size() && elapsed_ > 0; }

    void advanceTime(double seconds) override;
    double secondsToNextEvent() const override;

private:
    std::vector<std::shared_ptr<Texture>> frames_;
    double fps_;
    double elapsed_ = 0;  // seconds into the current frame
    std::size_t current_ = 0;
    bool playing_ = true;
    bool loop_ = true;
};

}  // namespace platform
