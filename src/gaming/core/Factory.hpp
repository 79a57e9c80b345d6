#pragma once

#include "gaming/core/ClassFactory.hpp"

#include "platform/trace/Trace.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace gaming {

// Keyed pools of instances of `Item` (or of types derived from it). Each type name has a recipe
// and a last-in-first-out cache; the pool never resets what it hands back. Whenever a pool holds
// more than ever before (instances made, or instances waiting in its cache), the trace gets a
// "poolGrew" line with the pool's name, its size and its free count: rare once play levels off,
// and steady from a pool that grows without bound.
template <class Item>
class Factory {
public:
    // Files the recipe under the name with an empty cache, replacing (and dropping) any earlier one.
    template <class T>
        requires std::is_base_of_v<Item, T>
    void registerType(const std::string& type, ClassFactory<T> factory) {
        FactoryItem item;
        item.type = type;
        item.newInstance = [recipe = std::move(factory)] { return std::shared_ptr<Item>(recipe.newInstance()); };
        items_[type] = std::move(item);
    }

    // The most recently cached instance, else a new one; none for an unregistered name.
    std::shared_ptr<Item> getItem(const std::string& type) {
        auto it = items_.find(type);
        if (it == items_.end()) return nullptr;
        auto& cache = it->second.cache;
        if (cache.empty()) {
            ++it->second.made;
            it->second.noteSize();
            return it->second.newInstance();
        }
        auto item = std::move(cache.back());
        cache.pop_back();
        return item;
    }

    // Takes an instance back; ignored for an unregistered name.
    void cacheItem(const std::string& type, std::shared_ptr<Item> item) {
        auto it = items_.find(type);
        if (it == items_.end() || !item) return;
        it->second.cache.push_back(std::move(item));
        it->second.noteSize();
    }

    std::size_t cachedCount(const std::string& type) const {
        auto it = items_.find(type);
        return it == items_.end() ? 0 : it->second.cache.size();
    }

    // Instances the recipe has made since it was registered.
    std::size_t madeCount(const std::string& type) const {
        auto it = items_.find(type);
        return it == items_.end() ? 0 : it->second.made;
    }

private:
    struct FactoryItem {
        std::string type;
        std::function<std::shared_ptr<Item>()> newInstance;
        std::vector<std::shared_ptr<Item>> cache;
        std::size_t made = 0;
        std::size_t mostMade = 0;
        std::size_t mostCached = 0;

        void noteSize() {
            if (made <= mostMade && cache.size() <= mostCached) return;
            mostMade = std::max(mostMade, made);
            mostCached = std::max(mostCached, cache.size());
            platform::trace::emit("poolGrew", [&](platform::TraceLine& line) {
                line.add("pool", type).add("size", std::uint64_t(made)).add("free", std::uint64_t(cache.size()));
            });
        }
    };
    std::unordered_map<std::string, FactoryItem> items_;
};

}  // namespace gaming
