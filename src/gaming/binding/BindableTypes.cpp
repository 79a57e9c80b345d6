#include "gaming/binding/BindableTypes.hpp"

#include <algorithm>

namespace gaming {

void BindableArray::addAt(Value item, std::size_t index) {
    change([&](List& list) { list.insert(list.begin() + std::min(index, list.size()), std::move(item)); });
}

void BindableArray::setLength(std::size_t length) {
    change([&](List& list) { list.resize(length); });
}

void BindableArray::replaceInPlace(List list) {
    // The stored list keeps its identity for the cell: no announcement through setValue.
    storedValue() = Value(std::move(list));
    if (autoUpdate_) notify();
}

void BindableArray::removeFirst(List& list, const Value& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace gaming
