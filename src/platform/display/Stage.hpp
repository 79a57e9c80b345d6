#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform {

// The top of a display tree that is drawn: objects below a stage are "on stage". A touch that
// reaches no child inside the stage's rectangle hits the stage itself.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height) : width_(width), height_(height) {}

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setStageSize(int width, int height);

    bool isStage() const override { return true; }
    DisplayObject* hitTest(Point local) override;

    // "enterFrame" to every object of the tree that listens to it.
    void broadcastEnterFrame(double seconds);

private:
    int width_;
    int height_;
    // Kept between frames so that collecting the listeners does not allocate.
    std::vector<std::shared_ptr<DisplayObject>> listening_;
};

}  // namespace platform
