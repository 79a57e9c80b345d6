/*
 * Steps through the members by index, with each completion starting the next.
 */
#include "gaming/effects/Sequence.hpp"

namespace gaming {

void Sequence::play() {
    // memberCompleted() increments first, so -1 makes it start member 0.
    index_ = -1;
    memberCompleted();
}

void Sequence::memberCompleted() {
    ++index_;
    const int count = static_cast<int>(members_.size());
    // An empty sequence still falls through to completion here, even with loop, because 0 is not
    // below 0.
    if (index_ == count && loop()) index_ = 0;
    if (index_ < count) {
        const auto member = members_[static_cast<std::size_t>(index_)];
        prepareMember(*member);
        member->play();
        return;
    }
    callComplete();
    if (disposeOnComplete()) dispose();
}

std::shared_ptr<IAnimation> Sequence::current() const {
    if (index_ < 0 || index_ >= static_cast<int>(members_.size())) return nullptr;
    return members_[static_cast<std::size_t>(index_)];
}

AnimationList Sequence::runningMembers() const {
    if (auto member = current()) return {member};
    return {};
}

void Sequence::end() {
    if (auto member = current()) member->end();
}

}  // namespace gaming
