#include "pindra/async/GroupCompleter.hpp"

#include "pindra/async/internal/FutureAccess.hpp"
#include "pindra/utils/Log.hpp"

#include <algorithm>
#include <iterator>

namespace pindra {

using internal::FutureAccess;

std::shared_ptr<GroupCompleter> GroupCompleter::create(std::vector<FuturePtr> futures) {
    std::shared_ptr<GroupCompleter> group(new GroupCompleter());
    for (const FuturePtr& future : futures) group->add(future);
    group->sendGroupProgress();
    if (!group->hadMembers_) {
        // Nothing to wait for: finish on the next frame rather than never.
        Future::nextFrame()->then([group] { group->completeIfStillEmpty(); });
    }
    return group;
}

void GroupCompleter::append(std::vector<FuturePtr> futures) {
    completed_.clear();
    for (const FuturePtr& future : futures) add(future);
    sendGroupProgress();
}

void GroupCompleter::add(const FuturePtr& future) {
    if (!future) {
        Log::warn("A group was given no future; it is left out");
        return;
    }
    hadMembers_ = true;
    pending_.push_back({future, FutureAccess::currentProgress(*future)});
    auto self = shared_from_this();
    future->then([self, member = std::weak_ptr<Future>(future)](const Values&) { self->memberCompleted(member); });
    future->progress([self](double ratio) { self->memberProgress(ratio); });
}

void GroupCompleter::memberCompleted(const std::weak_ptr<Future>& member) {
    // Compared by owner, which stays unique while a weak pointer to it lives. A future given twice
    // completes once, for both of its places.
    auto isMember = [&](const Member& m) { return !m.future.owner_before(member) && !member.owner_before(m.future); };
    auto done = std::stable_partition(pending_.begin(), pending_.end(), [&](const Member& m) { return !isMember(m); });
    std::move(done, pending_.end(), std::back_inserter(completed_));
    pending_.erase(done, pending_.end());
    sendGroupProgress();
    if (pending_.empty()) {
        complete();
        completed_.clear();
    }
}

void GroupCompleter::memberProgress(double ratio) {
    // A full report is followed by the member's completion, which sends the progress then.
    if (ratio < 1) sendGroupProgress();
}

void GroupCompleter::sendGroupProgress() {
    double current = 0;
    double total = 0;
    auto sum = [&](std::vector<Member>& members, double currentWhenSilent) {
        for (Member& member : members) {
            if (const FuturePtr future = member.future.lock()) member.lastProgress = FutureAccess::currentProgress(*future);
            total += member.lastProgress ? member.lastProgress->total : 1;
            current += member.lastProgress ? member.lastProgress->current : currentWhenSilent;
        }
    };
    sum(completed_, 1);
    sum(pending_, 0);
    sendProgress(Progress(current, total));
}

void GroupCompleter::completeIfStillEmpty() {
    if (!hadMembers_) complete();
}

}  // namespace pindra
