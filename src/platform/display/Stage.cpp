#include "platform/display/Stage.hpp"

namespace platform {

void Stage::setStageSize(int width, int height) {
    width_ = width;
    height_ = height;
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return Rectangle{0, 0, double(width_), double(height_)}.contains(local) ? this : nullptr;
}

void Stage::broadcastEnterFrame(double seconds) {
    static const std::string type = DisplayEvent::ENTER_FRAME;
    // Taken out of the member while listeners run, so a broadcast they start has a list of its own.
    std::vector<std::shared_ptr<DisplayObject>> objects = std::move(listening_);
    objects.clear();
    collectListeners(type, objects);
    for (const auto& object : objects) {
        EnterFrameEvent event(seconds);
        object->dispatchEvent(event);
    }
    objects.clear();
    listening_ = std::move(objects);
}

}  // namespace platform
