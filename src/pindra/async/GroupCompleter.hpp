#pragma once

#include "pindra/async/Completer.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace pindra {

// Completes, with no value, once every member future has completed, and reports the members'
// combined progress. Each member's own callbacks are replaced by the group's. The members'
// callbacks keep the group alive; the group holds its members weakly, so a member whose producer
// was dropped leaks nothing. A group that never gets a member completes on the next frame.
class GroupCompleter : public Completer, public std::enable_shared_from_this<GroupCompleter> {
public:
    static std::shared_ptr<GroupCompleter> create(std::vector<FuturePtr> futures = {});

    // Forgets the members completed so far (they leave the progress sums), adds the given ones and
    // sends the group progress.
    void append(std::vector<FuturePtr> futures);

    std::size_t pendingCount() const { return pending_.size(); }
    std::size_t completedCount() const { return completed_.size(); }

private:
    struct Member {
        std::weak_ptr<Future> future;
        std::optional<Progress> lastProgress;  // kept for members already gone
    };

    GroupCompleter() = default;
    void add(const FuturePtr& future);
    void memberCompleted(const std::weak_ptr<Future>& member);
    void memberProgress(double ratio);
    void sendGroupProgress();
    void completeIfStillEmpty();

    std::vector<Member> pending_;
    std::vector<Member> completed_;
    bool hadMembers_ = false;
};

}  // namespace pindra
