/*
 * Gives the general cell typed readers and writers for booleans, numbers, objects and lists.
 * Scalar and object writes go through Bindable::setValue, which drops a value equal to the current
 * one. List edits instead copy the list, change the copy, store it and notify directly, so
 * autoUpdate alone decides whether they are announced.
 */
#pragma once

#include "gaming/binding/Bindable.hpp"

#include <cstddef>
#include <limits>
#include <memory>

namespace gaming {

class BindableBoolean : public Bindable {
public:
    explicit BindableBoolean(bool value = false) : Bindable(value) {}
    bool value() const { return getValue().asBool(); }
    void setValue(bool value) { Bindable::setValue(value); }
};

class BindableNumber : public Bindable {
public:
    // The NaN default is not present, so binding to an unset number does not call the listener.
    explicit BindableNumber(double value = std::numeric_limits<double>::quiet_NaN()) : Bindable(value) {}
    double value() const { return getValue().asNumber(); }
    void setValue(double value) { Bindable::setValue(value); }
};

class BindableObject : public Bindable {
public:
    explicit BindableObject(Value value = {}) : Bindable(std::move(value)) {}
    const Value& value() const { return getValue(); }
    template <class T>
    std::shared_ptr<T> object() const {
        // Null unless T is exactly the type the object was stored as; asking for its base class
        // fails too.
        return getValue().asObject<T>();
    }
};

// A list cell. Reading gives a copy; add, addAt, remove and writing the length change the stored
// list in place and announce it when autoUpdate is on.
class BindableArray : public Bindable {
public:
    using List = Value::List;

    explicit BindableArray(List value = {}) : Bindable(std::move(value)) {}

    List value() const { return getValue().asList(); }
    // A new list: announced as a change.
    void setValue(List list) { Bindable::setValue(std::move(list)); }

    template <class... Items>
    void add(Items&&... items) {
        // All items go in under one edit: add(1, 2, 3) announces once.
        change([&](List& list) { (list.emplace_back(std::forward<Items>(items)), ...); });
    }
    void addAt(Value item, std::size_t index);
    template <class... Items>
    void remove(const Items&... items) {
        // Each argument removes at most its first match: remove(1) turns [1, 2, 1] into [2, 1].
        // The edit is announced even when nothing matched.
        change([&](List& list) { (removeFirst(list, Value(items)), ...); });
    }
    std::size_t length() const { return getValue().asList().size(); }
    void setLength(std::size_t length);

    bool autoUpdate() const { return autoUpdate_; }
    void setAutoUpdate(bool autoUpdate) { autoUpdate_ = autoUpdate; }

private:
    template <class Edit>
    void change(Edit&& edit) {
        // Editing a copy leaves lists already handed out in events unchanged.
        List list = getValue().asList();
        edit(list);
        replaceInPlace(std::move(list));
    }
    void replaceInPlace(List list);
    static void removeFirst(List& list, const Value& item);

    bool autoUpdate_ = true;
};

}  // namespace gaming
