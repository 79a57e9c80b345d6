#include "pindra/async/Completer.hpp"

#include "pindra/async/internal/FutureAccess.hpp"

namespace pindra {

using internal::FutureAccess;

const FuturePtr& Completer::future() {
    if (!future_) future_ = Future::create();
    return future_;
}

void Completer::sendProgress(const Progress& progress) { FutureAccess::sendProgress(*future(), progress); }

void Completer::complete(const Values& values) {
    // The callback may release or rebind this completer; complete the future it had.
    if (const FuturePtr bound = future_) FutureAccess::complete(*bound, values);
    release();
}

void Completer::release() {
    if (!future_) return;
    FutureAccess::release(*future_);
    future_.reset();
}

}  // namespace pindra
