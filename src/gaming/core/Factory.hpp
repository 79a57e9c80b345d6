#pragma once

#include "gaming/core/ClassFactory.hpp"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace gaming {

// Keyed pools of instances of `Item` (or of types derived from it). Each type name has a recipe
// and a last-in-first-out cache; the pool never resets what it hands back.
template <class Item>
class Factory {
public:
    // Files the recipe under the name with an empty cache, replacing (and dropping) any earlier one.
    template <class T>
        requires std::is_base_of_v<Item, T>
    void registerType(const std::string& type, ClassFactory<T> factory) {
        items_[type] = FactoryItem{type, [recipe = std::move(factory)] { return std::shared_ptr<Item>(recipe.newInstance()); }, {}};
    }

    // The most recently cached instance, else a new one; none for an unregistered name.
    std::shared_ptr<Item> getItem(const std::string& type) {
        auto it = items_.find(type);
        if (it == items_.end()) return nullptr;
        auto& cache = it->second.cache;
        if (cache.empty()) return it->second.newInstance();
        auto item = std::move(cache.back());
        cache.pop_back();
        return item;
    }

    // Takes an instance back; ignored for an unregistered name.
    void cacheItem(const std::string& type, std::shared_ptr<Item> item) {
        auto it = items_.find(type);
        if (it == items_.end() || !item) return;
        it->second.cache.push_back(std::move(item));
    }

    std::size_t cachedCount(const std::string& type) const {
        auto it = items_.find(type);
        return it == items_.end() ? 0 : it->second.cache.size();
    }

private:
    struct FactoryItem {
        std::string type;
        std::function<std::shared_ptr<Item>()> newInstance;
        std::vector<std::shared_ptr<Item>> cache;
    };
    std::unordered_map<std::string, FactoryItem> items_;
};

}  // namespace gaming
