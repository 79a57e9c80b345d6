/*
 * Works off deferred calls from one queue, driven by a repeating timer. Adding a call starts the
 * timer, each tick runs one call and stops the timer once the queue is empty, and flush drains
 * everything at once. While a queued call runs, insertPosition_ is zero or more, which sends new
 * calls to the front instead of the back.
 */
#include "gaming/async/AsyncManager.hpp"

#include "gaming/core/SingletonLocator.hpp"

#include "platform/core/Timer.hpp"

namespace gaming {

AsyncManager::AsyncManager() : timer_(platform::Timer::create(TICK_MS, TICK_COUNT)) {
    // The manager owns the timer and stops it on destruction, so `this` outlives every tick.
    timer_->onTick = [this] { tick(); };
    timer_->onComplete = [this] { timerComplete(); };
}

AsyncManager::~AsyncManager() { timer_->stop(); }

std::shared_ptr<AsyncManager> AsyncManager::getInstance() { return SingletonLocator::getInstance<AsyncManager>(); }

void AsyncManager::add(AsyncFunction call) {
    if (insertPosition_ < 0) {
        queue_.push_back(std::move(call));
    } else {
        // With A and B queued, A adding X and Y inserts at 0 and 1, leaving X, Y, B.
        queue_.insert(queue_.begin() + insertPosition_, std::move(call));
        ++insertPosition_;
    }
    start();
}

void AsyncManager::start() {
    if (started_) return;
    started_ = true;
    timer_->start();
}

void AsyncManager::stop() {
    if (!started_) return;
    started_ = false;
    timer_->stop();
}

void AsyncManager::runFirst() {
    AsyncFunction call = std::move(queue_.front());
    // Removed before it runs, because the call may itself insert at the front.
    queue_.pop_front();
    call.call();
}

void AsyncManager::tick() {
    insertPosition_ = 0;
    if (!queue_.empty()) runFirst();
    if (queue_.empty()) stop();
    insertPosition_ = -1;
}

void AsyncManager::flush() {
    while (!queue_.empty()) {
        insertPosition_ = 0;
        runFirst();
    }
    stop();
    insertPosition_ = -1;
}

void AsyncManager::timerComplete() {
    timer_->reset();
    started_ = false;
    if (!queue_.empty()) start();
}

}  // namespace gaming
