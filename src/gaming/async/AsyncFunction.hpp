#pragma once

#include <functional>
#include <utility>

namespace gaming {

// One deferred call: the function with its arguments bound at construction.
class AsyncFunction {
public:
    template <class F, class... Args>
    explicit AsyncFunction(F&& func, Args&&... params)
        : call_(std::bind_front(std::forward<F>(func), std::forward<Args>(params)...)) {}

    void call() const { call_(); }

private:
    std::function<void()> call_;
};

}  // namespace gaming
