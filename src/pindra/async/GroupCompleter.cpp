#include "pindra/async/GroupCompleter.hpp"

#include "pindra/async/internal/FutureAccess.hpp"
#include "pindra/utils/Log.hpp"

#include <algorithm>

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
    pending_.push_back({future.get(), future, FutureAccess::currentProgress(*future)});
    const Future* id = future.get();
    auto self = shared_from_this();
    future->then([self, id](const Values&) { self->memberCompleted(id); });
    future->progress([self](double ratio) { self->memberProgress(ratio); });
}

void GroupCompleter::memberCompleted(const Future* member) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Member& m) { return m.id == member; });
    if (it != pending_.end()) {
        completed_.push_back(std::move(*it));
        pending_.erase(it);
    }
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
