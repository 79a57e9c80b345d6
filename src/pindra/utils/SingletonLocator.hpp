#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace pindra {

// One shared instance per type for the whole process; the locator owns what it holds.
class SingletonLocator {
public:
    SingletonLocator() = delete;

    // The registered instance of T. With none yet, registers `instance` when given, otherwise a
    // new default-constructed T. A given instance is ignored once one is registered.
    template <class T>
    static std::shared_ptr<T> getInstance(std::shared_ptr<T> instance = nullptr) {
        auto& slot = instances()[std::type_index(typeid(T))];
        if (!slot) slot = instance ? std::move(instance) : makeDefault<T>();
        return std::static_pointer_cast<T>(slot);
    }

    // Registers `instance` unless T already has one. (`register` itself is a C++ keyword.)
    template <class T>
    static void registerInstance(std::shared_ptr<T> instance) {
        if (!instance) return;
        auto& slot = instances()[std::type_index(typeid(T))];
        if (!slot) slot = std::move(instance);
    }

private:
    template <class T>
    static std::shared_ptr<T> makeDefault() {
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            throw std::logic_error(std::string("No instance is registered for ") + typeid(T).name());
        }
    }

    static std::unordered_map<std::type_index, std::shared_ptr<void>>& instances() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> map;
        return map;
    }
};

}  // namespace pindra
