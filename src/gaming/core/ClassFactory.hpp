#pragma once

#include "platform/animation/Animatable.hpp"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace gaming {

template <class T>
class ClassFactory;

namespace detail {
template <class V>
struct IsClassFactory : std::false_type {};
template <class U>
struct IsClassFactory<ClassFactory<U>> : std::true_type {};
}  // namespace detail

// A recipe: the type, its constructor arguments, and property assignments and method calls
// replayed on every new instance (assignments first, then calls, each in recorded order).
template <class T>
class ClassFactory {
public:
    static constexpr std::size_t MAX_ARGUMENTS = 10;
    using classItem = T;

    template <class... Args>
        requires(sizeof...(Args) <= MAX_ARGUMENTS && std::is_constructible_v<T, std::decay_t<Args>...>)
    explicit ClassFactory(Args&&... cArgs)
        : construct_([args = std::make_tuple(std::forward<Args>(cArgs)...)] {
              return std::apply([](const auto&... a) { return std::make_shared<T>(a...); }, args);
          }) {}

    // Records `member = value` for every instance. A value that is itself a recipe is replaced
    // by a new instance of it each time, so no two instances share that object.
    template <class M, class V>
    ClassFactory& assign(M T::*member, V value) {
        if constexpr (detail::IsClassFactory<V>::value) {
            assignments_.push_back([member, recipe = std::move(value)](T& item) { item.*member = recipe.newInstance(); });
        } else {
            assignments_.push_back([member, value = std::move(value)](T& item) { item.*member = value; });
        }
        return *this;
    }

    // Records a numeric property assignment by name, for types with a named-property table.
    ClassFactory& assign(std::string property, double value)
        requires std::is_base_of_v<platform::PropertyTarget, T>
    {
        assignments_.push_back([property = std::move(property), value](T& item) { item.setProperty(property, value); });
        return *this;
    }

    // Records a method call with its arguments.
    template <class Method, class... Args>
    ClassFactory& call(Method method, Args... args) {
        calls_.push_back([method, args = std::make_tuple(std::move(args)...)](T& item) {
            std::apply([&](const auto&... a) { std::invoke(method, item, a...); }, args);
        });
        return *this;
    }

    std::shared_ptr<T> newInstance() const {
        auto item = construct_();
        for (const auto& assignment : assignments_) assignment(*item);
        for (const auto& call : calls_) call(*item);
        return item;
    }

private:
    std::function<std::shared_ptr<T>()> construct_;
    std::vector<std::function<void(T&)>> assignments_;
    std::vector<std::function<void(T&)>> calls_;
};

}  // namespace gaming
