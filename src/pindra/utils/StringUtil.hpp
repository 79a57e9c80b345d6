#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace pindra {

class StringUtil {
public:
    StringUtil() = delete;

    // Replaces "{0}", "{1}", … by the matching argument, in argument order, each pass working on
    // the text substituted so far. Placeholders without an argument stay.
    static std::string interpolateSting(std::string msg, const std::vector<std::string>& args);

    // The demangled name of the value's dynamic type, namespaces included ("pindra::Future").
    template <class T>
    static std::string getQualifiedClassName(const T& value) {
        return demangle(typeid(value).name());
    }
    // The same without the namespace part ("Future").
    template <class T>
    static std::string getClassName(const T& value) {
        return withoutNamespace(getQualifiedClassName(value));
    }

    static std::string demangle(const char* mangledName);
    // "a::b::C<x::Y>" → "C<x::Y>": only the namespace of the outermost name goes.
    static std::string withoutNamespace(std::string_view qualifiedName);

    // The text of a log or interpolation argument: strings as they are, booleans as "true" or
    // "false", numbers in their shortest usual form ("1.5", not "1.500000").
    template <class T>
    static std::string toText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << std::boolalpha << value;
            return out.str();
        }
    }
};

}  // namespace pindra
