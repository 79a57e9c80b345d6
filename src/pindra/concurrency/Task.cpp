/*
 * Runs the stored function; after release, proceed just returns null without calling anything.
 */
#include "pindra/concurrency/Task.hpp"

namespace pindra {

FuturePtr Task::proceed() {
    if (!function_) return nullptr;
    return function_();
}

void Task::release() {
    Completer::release();
    function_ = nullptr;
}

}  // namespace pindra
