#pragma once

#include "pindra/async/Completer.hpp"

#include <functional>
#include <memory>

namespace pindra {

// One queued piece of work of a `GreenThread`. Its function either does all its work and returns
// no future, or starts the work and returns a future that completes when the work is done.
class Task : public Completer {
public:
    using Function = std::function<FuturePtr()>;

    explicit Task(Function function) : function_(std::move(function)) {}

    // Calls the function; no future when the function returns none or was forgotten.
    FuturePtr proceed();
    // Also forgets the function and what it holds.
    void release() override;

private:
    Function function_;
};

}  // namespace pindra
