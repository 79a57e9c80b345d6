#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace gaming {

// One instance per type for the whole process, made on first request.
class SingletonLocator {
public:
    template <class T>
    static std::shared_ptr<T> getInstance() {
        auto& slot = instances()[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

    // The first registration for a type wins; later ones are ignored.
    template <class T>
    static void registerInstance(std::shared_ptr<T> instance) {
        auto& slot = instances()[std::type_index(typeid(T))];
        if (!slot) slot = std::move(instance);
    }

    // Drops every instance, so that a framework started again in the same process starts clean.
    static void clear() { instances().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& instances() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> map;
        return map;
    }
};

}  // namespace gaming
