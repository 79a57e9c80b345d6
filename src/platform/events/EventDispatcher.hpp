#pragma once

#include "platform/events/Event.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

using Listener = std::function<void(Event&)>;

namespace detail {
struct ListenerEntry {
    std::uint64_t id;
    int priority;
    Listener fn;
    bool alive = true;
};
using ListenerList = std::vector<std::shared_ptr<ListenerEntry>>;
struct ListenerRegistry {
    // Copy-on-write: a dispatch keeps the list it started with, so listeners added meanwhile
    // wait for the next dispatch and removed ones are skipped through their `alive` flag.
    std::unordered_map<std::string, std::shared_ptr<const ListenerList>> byType;
    std::uint64_t nextId = 1;
};
}  // namespace detail

// Removes its listener on `remove()`; harmless after the dispatcher is gone. Copyable, not scoped.
class ListenerHandle {
public:
    ListenerHandle() = default;
    void remove();
    bool active() const;

private:
    friend class EventDispatcher;
    ListenerHandle(std::weak_ptr<detail::ListenerRegistry> registry, std::string type, std::uint64_t id)
        : registry_(std::move(registry)), type_(std::move(type)), id_(id) {}
    std::weak_ptr<detail::ListenerRegistry> registry_;
    std::string type_;
    std::uint64_t id_ = 0;
};

// Removes its listener when destroyed.
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(ListenerHandle handle) : handle_(std::move(handle)) {}  // NOLINT: implicit by design
    ScopedListener(ScopedListener&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            handle_.remove();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ~ScopedListener() { handle_.remove(); }
    void remove() { handle_.remove(); }

private:
    ListenerHandle handle_;
};

class EventDispatcher {
public:
    static constexpr int HIGHEST_PRIORITY = 2147483647;

    EventDispatcher();
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Higher priorities run first; equal priorities run in the order they were added.
    [[nodiscard("keep the handle to remove the listener")]] ListenerHandle
    addEventListener(const std::string& type, Listener fn, int priority = 0);
    // A listener that removes itself after its first call.
    ListenerHandle addOnceListener(const std::string& type, Listener fn, int priority = 0);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Returns false when a listener prevented the default behaviour.
    bool dispatchEvent(Event& event);
    bool dispatchEventWith(const std::string& type, bool bubbles = false);

    // The next object on the bubbling path; display objects answer their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

protected:
    // Keeps this dispatcher alive while an event it is on the path of is dispatched, so that a
    // listener may drop it (or the branch it is in); none for dispatchers not held by shared_ptr.
    virtual std::shared_ptr<const void> holdDuringDispatch() const { return nullptr; }

private:
    void invokeListeners(Event& event);
    // Made with the first listener: most display objects never have one, and a frame asks every
    // object of the tree whether it listens.
    std::shared_ptr<detail::ListenerRegistry> registry_;
};

}  // namespace platform
