#pragma once

#include "pindra/async/Future.hpp"

namespace pindra {

// The producing side of a future. It is bound to its future from the first `future()` (or from
// construction with one) until `complete` or `release`; afterwards `future()` makes a new one.
class Completer {
public:
    explicit Completer(FuturePtr future = nullptr) : future_(std::move(future)) {}
    virtual ~Completer() = default;
    Completer(const Completer&) = delete;
    Completer& operator=(const Completer&) = delete;

    const FuturePtr& future();
    bool isBound() const { return future_ != nullptr; }

    void sendProgress(const Progress& progress);
    // Completes the bound future, if any, then releases it.
    void complete(const Values& values = {});
    // Forgets the bound future's callbacks and unbinds it.
    virtual void release();

private:
    FuturePtr future_;
};

}  // namespace pindra
