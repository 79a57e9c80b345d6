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
    std::vector<std::shared_ptr<DisplayObject>> objects;
    collectSubtree(objects);
    std::erase_if(objects, [](const auto& o) { return !o->hasEventListener(DisplayEvent::ENTER_FRAME); });
    for (const auto& object : objects) {
        EnterFrameEvent event(seconds);
        object->dispatchEvent(event);
    }
}

}  // namespace platform
