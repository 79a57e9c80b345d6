/*
 * Lets a handler of touch events listen on a dispatcher that deals in plain events.
 */
#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"

#include <functional>

namespace game {

// Hears the touch events of `source`.
inline platform::ListenerHandle listenToTouches(platform::EventDispatcher& source,
                                                std::function<void(platform::TouchEvent&)> handler,
                                                int priority = 0) {
    // The static_cast checks nothing: it relies on whatever is sent under TOUCH being a
    // TouchEvent.
    return source.addEventListener(
        platform::TouchEvent::TOUCH,
        [handler = std::move(handler)](platform::Event& event) { handler(static_cast<platform::TouchEvent&>(event)); },
        priority);
}

}  // namespace game
