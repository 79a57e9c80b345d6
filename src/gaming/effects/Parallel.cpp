/*
 * Starts all members together and counts their reports, completing at the last one.
 */
#include "gaming/effects/Parallel.hpp"

namespace gaming {

void Parallel::play() {
    completions_ = 0;
    completed_ = false;
    // Walks a copy, because a member that finishes inside play() can make the group dispose itself
    // and empty members_.
    for (const auto& member : AnimationList(members_)) {
        prepareMember(*member);
        member->setLoop(loop());
        member->play();
    }
}

void Parallel::memberCompleted() {
    if (completed_) return;
    ++completions_;
    if (completions_ < members_.size()) return;
    completed_ = true;
    callComplete();
    if (disposeOnComplete()) dispose();
}

void Parallel::end() {
    for (const auto& member : AnimationList(members_)) {
        if (members_.empty()) break;  // disposed by its own completion
        prepareMember(*member);
        member->end();
    }
}

}  // namespace gaming
