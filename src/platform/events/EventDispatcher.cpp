/*
 * Keeps listeners by event type in lists sorted by priority and calls them for an event, on the
 * target alone or up its chain of parents. The lists sit in a registry that handles reach through
 * weak pointers, so a handle may outlive its dispatcher. Adding or removing puts a new list in
 * place of the old one and marks removed entries dead, so a dispatch under way keeps walking its
 * own list.
 */
#include "platform/events/EventDispatcher.hpp"

#include <algorithm>

namespace platform {

namespace {
// Marks the entry dead for dispatches under way and swaps in a list without it for later ones. The
// type leaves the map with its last listener, which lets hasEventListener answer from the key
// alone.
void eraseListener(detail::ListenerRegistry& registry, const std::string& type, std::uint64_t id) {
    auto it = registry.byType.find(type);
    if (it == registry.byType.end()) return;
    auto copy = std::make_shared<detail::ListenerList>();
    copy->reserve(it->second->size());
    for (const auto& entry : *it->second) {
        if (entry->id == id) {
            entry->alive = false;
        } else {
            copy->push_back(entry);
        }
    }
    if (copy->empty()) {
        registry.byType.erase(it);
    } else {
        it->second = std::move(copy);
    }
}
}  // namespace

void ListenerHandle::remove() {
    if (auto registry = registry_.lock()) eraseListener(*registry, type_, id_);
    registry_.reset();
}

bool ListenerHandle::active() const {
    auto registry = registry_.lock();
    if (!registry) return false;
    auto it = registry->byType.find(type_);
    if (it == registry->byType.end()) return false;
    return std::any_of(it->second->begin(), it->second->end(), [&](const auto& e) { return e->id == id_; });
}

EventDispatcher::EventDispatcher() = default;

ListenerHandle EventDispatcher::addEventListener(const std::string& type, Listener fn, int priority) {
    if (!registry_) registry_ = std::make_shared<detail::ListenerRegistry>();
    auto entry = std::make_shared<detail::ListenerEntry>(
        detail::ListenerEntry{registry_->nextId++, priority, std::move(fn)});
    auto& slot = registry_->byType[type];
    auto copy = slot ? std::make_shared<detail::ListenerList>(*slot) : std::make_shared<detail::ListenerList>();
    // Inserts before the first lower priority: with 5, 0, 0 in the list, a new 3 goes after the 5
    // and a new 0 at the end.
    auto pos = std::find_if(copy->begin(), copy->end(), [&](const auto& e) { return e->priority < priority; });
    copy->insert(pos, entry);
    slot = std::move(copy);
    return ListenerHandle(registry_, type, entry->id);
}

ListenerHandle EventDispatcher::addOnceListener(const std::string& type, Listener fn, int priority) {
    // The closure needs its own handle, which exists only once the listener is added, so both
    // share this one, filled in afterwards. Removal comes before fn, so an event of the same type
    // sent from fn does not call it again.
    auto handle = std::make_shared<ListenerHandle>();
    *handle = addEventListener(
        type,
        [handle, fn = std::move(fn)](Event& e) {
            auto self = *handle;  // keep the captured state alive past remove()
            self.remove();
            fn(e);
        },
        priority);
    return *handle;
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (!registry_) return;
    auto it = registry_->byType.find(type);
    if (it == registry_->byType.end()) return;
    for (const auto& entry : *it->second) entry->alive = false;
    registry_->byType.erase(it);
}

void EventDispatcher::removeAllEventListeners() {
    if (!registry_) return;
    for (auto& [type, list] : registry_->byType)
        for (const auto& entry : *list) entry->alive = false;
    registry_->byType.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    // Most display objects listen to nothing: no need to hash the type for them.
    return registry_ && !registry_->byType.empty() && registry_->byType.count(type) != 0;
}

void EventDispatcher::invokeListeners(Event& event) {
    if (!registry_ || registry_->byType.empty()) return;
    auto it = registry_->byType.find(event.type());
    if (it == registry_->byType.end()) return;
    // A listener that adds or removes can replace the list or invalidate `it`; the loop uses only
    // the snapshot.
    std::shared_ptr<const detail::ListenerList> snapshot = it->second;
    auto keepAlive = registry_;  // a listener may destroy this dispatcher's owner
    event.currentTarget_ = this;
    for (const auto& entry : *snapshot) {
        if (!entry->alive) continue;
        entry->fn(event);  // the snapshot keeps the entry alive if the listener removes it
        if (event.isImmediatePropagationStopped()) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clears the stop marks so that one event can be dispatched again; a prevented default stays
    // set.
    event.stopped_ = event.stoppedImmediately_ = false;
    if (!event.bubbles()) {
        const auto hold = holdDuringDispatch();
        invokeListeners(event);
        return !event.isDefaultPrevented();
    }
    // The path is fixed when the dispatch starts, so moving objects in a listener does not reroute
    // it, and everything on it stays alive until the dispatch ends.
    struct Stop {
        EventDispatcher* node;
        std::shared_ptr<const void> hold;
    };
    std::vector<Stop> path;
    for (EventDispatcher* node = this; node != nullptr; node = node->bubbleParent())
        path.push_back({node, node->holdDuringDispatch()});
    for (const Stop& stop : path) {
        stop.node->invokeListeners(event);
        // A plain stop lets the rest of this node's listeners run and ends the walk before its
        // parent; only the immediate stop cuts a node's list short.
        if (event.isPropagationStopped()) break;
    }
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event event(type, bubbles);
    return dispatchEvent(event);
}

}  // namespace platform
