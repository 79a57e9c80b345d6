#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

// A mangled name made readable; the name itself when it cannot be demangled.
std::string demangle(const char* mangledName);
// The demangled name of a type, namespaces included ("game::MenuView").
inline std::string qualifiedClassName(const std::type_info& type) { return demangle(type.name()); }
// "a::b::C<x::Y>" → "C<x::Y>": only the namespace of the outermost name goes.
std::string withoutNamespace(std::string_view qualifiedName);

// The name of the value's run-time class without its namespace ("MenuView").
template <class T>
std::string className(const T& value) {
    return withoutNamespace(qualifiedClassName(typeid(value)));
}

}  // namespace platform
