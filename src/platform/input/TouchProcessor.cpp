/*
 * Turns pointer reports into touches and sends them up the display tree as touch events. apply
 * changes the stored touch of one pointer and marks its id in updated_; deliver then copies the
 * touches worth reporting into a frame, clears the per-frame state and passes the frame to
 * deliverAlongPaths. process has to run every frame, even without reports, because its closing
 * delivery is what makes a held touch stationary.
 */
#include "platform/input/TouchProcessor.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>

namespace platform {

namespace {

std::shared_ptr<DisplayObject> targetAt(DisplayObject* root, Point global) {
    if (root == nullptr) return nullptr;
    DisplayObject* hit = root->hitTest(root->globalToLocal(global));
    // The touch shares ownership of its target, so the object outlives its removal from the tree
    // while the touch lasts.
    return hit != nullptr ? hit->shared_from_this() : nullptr;
}

bool isDown(const Touch& touch) { return touch.phase != TouchPhase::Hover && touch.phase != TouchPhase::Ended; }

}  // namespace

// The pointer leads into touches_, so it is good only until a touch is added or erased.
Touch* TouchProcessor::find(int id) {
    for (auto& touch : touches_)
        if (touch.id == id) return &touch;
    return nullptr;
}

bool TouchProcessor::anyDown() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return isDown(t); });
}

void TouchProcessor::process(const std::vector<PointerEvent>& reports, DisplayObject* root) {
    for (const auto& report : reports) {
        // With Down and Up of one finger in the same batch, the Up finds the id marked, so "began"
        // goes out before the phase turns to "ended".
        if (updated_.count(report.id) != 0) deliver();
        apply(report, root);
    }
    deliver();
}

void TouchProcessor::cancelAll(DisplayObject* root) {
    std::vector<PointerEvent> cancels;
    // Collected into a separate list because process changes touches_. The 0, 0 position is never
    // used: a Cancel keeps the touch where it was.
    for (const auto& touch : touches_)
        if (isDown(touch)) cancels.push_back({PointerEvent::Kind::Cancel, touch.id, 0, 0});
    process(cancels, root);
}

void TouchProcessor::apply(const PointerEvent& report, DisplayObject* root) {
    const Point at{report.x, report.y};
    Touch* touch = find(report.id);
    switch (report.kind) {
        case PointerEvent::Kind::Down:
            // A refused report returns before the id is marked, so it counts as no change for this
            // frame.
            if (touch != nullptr && isDown(*touch)) return;
            if (!multiTouch_ && anyDown()) return;
            // A hovering mouse already has an entry, which the press overwrites, so a pointer has
            // one entry at a time.
            if (touch == nullptr) touch = &touches_.emplace_back();
            *touch = Touch{report.id, TouchPhase::Began, at, at, targetAt(root, at)};
            break;
        case PointerEvent::Kind::Move:
        case PointerEvent::Kind::Up:
            // Without a press there is nothing to move or end. The target stays the one hit by the
            // press, even when the pointer leaves it.
            if (touch == nullptr || !isDown(*touch)) return;
            touch->previousGlobal = touch->global;
            touch->global = at;
            touch->phase = report.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Moved;
            break;
        case PointerEvent::Kind::Cancel:
            if (touch == nullptr || !isDown(*touch)) return;
            touch->previousGlobal = touch->global;
            touch->phase = TouchPhase::Ended;
            break;
        case PointerEvent::Kind::Hover: {
            if (touch != nullptr && isDown(*touch)) return;
            auto target = targetAt(root, at);
            if (touch == nullptr) {
                touch = &touches_.emplace_back(Touch{report.id, TouchPhase::Hover, at, at, nullptr});
            } else {
                touch->previousGlobal = touch->global;
                touch->global = at;
            }
            // When the hover passes from A to B, a copy that still names A goes out as ended, in
            // the same event that tells B of the hover.
            if (touch->target && touch->target != target) {
                Touch ended = *touch;
                ended.phase = TouchPhase::Ended;
                hoverEnds_.push_back(std::move(ended));
            }
            touch->target = std::move(target);
            break;
        }
    }
    updated_.insert(report.id);
}

void TouchProcessor::deliver() {
    std::vector<Touch> frame;
    for (auto& touch : touches_) {
        const bool fresh = updated_.count(touch.id) != 0;
        // A held touch with no news now reports no movement, as its previous position equals its
        // current one.
        if (!fresh && (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved)) {
            touch.phase = TouchPhase::Stationary;
            touch.previousGlobal = touch.global;
        }
        // A mouse at rest stays stored but is not reported again.
        if (touch.phase == TouchPhase::Hover && !fresh) continue;
        // A touch over nothing is still tracked, but nobody hears of it.
        if (touch.target) frame.push_back(touch);
    }
    for (auto& ended : hoverEnds_) frame.push_back(std::move(ended));
    hoverEnds_.clear();
    updated_.clear();
    // Ended touches go after being copied to the frame and before listeners run, so they are
    // reported once.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    if (frame.empty()) return;

    deliverAlongPaths(frame);
}

void TouchProcessor::deliverAlongPaths(const std::vector<Touch>& frame) {
    // The paths are fixed before any listener runs, so moving objects in a listener does not
    // reroute the delivery, and everything on them stays alive meanwhile.
    std::vector<std::vector<std::shared_ptr<DisplayObject>>> paths;
    for (const auto& touch : frame) {
        auto& path = paths.emplace_back();
        for (DisplayObject* o = touch.target.get(); o != nullptr; o = o->parent()) path.push_back(o->shared_from_this());
    }
    // Deeper targets first, so an object always hears the frame after the touched objects inside it.
    std::stable_sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    // Two touches inside one object reach it through one event: a path ends where an earlier
    // one already passed, since everything above that point has heard the frame too.
    std::set<const DisplayObject*> reached;
    TouchEvent event(frame);
    // For touches on a button inside a panel and on the panel itself, the longer path runs button,
    // panel, stage; the shorter one then stops at the panel, already reached.
    for (const auto& path : paths) {
        for (const auto& object : path) {
            if (!reached.insert(object.get()).second) break;
            object->dispatchEvent(event);
            if (event.isPropagationStopped()) break;
        }
    }
}

}  // namespace platform
