#pragma once

#include "gaming/async/AsyncManager.hpp"

#include "platform/core/Runtime.hpp"

#include <functional>
#include <utility>

namespace gaming {

// Runs the function with the arguments at the start of the next frame. Requests made during one
// frame run at the start of the next, first requested first.
template <class F, class... Args>
void callNextFrame(F&& func, Args&&... args) {
    platform::Runtime::current().callNextFrame(
        std::bind_front(std::forward<F>(func), std::forward<Args>(args)...));
}

// Queues the function with the arguments on the deferred-call queue; an empty function (or a null
// function pointer) queues nothing.
template <class F, class... Args>
void callAsync(F&& func, Args&&... args) {
    auto call = std::function(std::forward<F>(func));
    if (!call) return;
    AsyncManager::getInstance()->add(AsyncFunction(std::move(call), std::forward<Args>(args)...));
}

}  // namespace gaming
