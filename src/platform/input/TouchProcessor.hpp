#pragma once

#include "platform/input/PointerInput.hpp"
#include "platform/input/Touch.hpp"

#include <set>
#include <vector>

namespace platform {

// Turns the pointer reports of a frame into touches and delivers them: once per frame while a
// touch is down (a touch that did not move is "stationary"), and whenever the hover moves. When
// the same pointer reports twice in one frame, what came before is delivered first, so a quick
// press and release still shows both phases. A cancelled touch ends where it last was.
class TouchProcessor {
public:
    // Without multi-touch only the first touch down counts until it ends.
    void setMultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool multiTouch() const { return multiTouch_; }

    // Touches are hit-tested against `root` (stage coordinates); without a root, reports are
    // taken and nothing is delivered.
    void process(const std::vector<PointerEvent>& reports, DisplayObject* root);
    // Ends every touch at once (the layer went away).
    void cancelAll(DisplayObject* root);

    const std::vector<Touch>& touches() const { return touches_; }

private:
    void apply(const PointerEvent& report, DisplayObject* root);
    void deliver();
    void deliverAlongPaths(const std::vector<Touch>& frame);
    Touch* find(int id);
    bool anyDown() const;

    std::vector<Touch> touches_;
    std::vector<Touch> hoverEnds_;
    std::set<int> updated_;
    bool multiTouch_ = true;
};

}  // namespace platform
