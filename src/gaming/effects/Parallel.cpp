#include "gaming/effects/Parallel.hpp"

#include <algorithm>

namespace gaming {

void Parallel::play() {
    completions_ = 0;
    completed_ = false;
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

void Parallel::pause() {
    for (const auto& member : AnimationList(members_)) member->pause();
}

void Parallel::resume() {
    for (const auto& member : AnimationList(members_)) member->resume();
}

void Parallel::stop() {
    for (const auto& member : AnimationList(members_)) member->stop();
}

bool Parallel::isPlaying() const {
    return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m->isPlaying(); });
}

}  // namespace gaming
