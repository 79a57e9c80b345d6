/*
 * Turns compiler type names into readable ones and cuts off their leading namespaces.
 */
#include "platform/core/ClassName.hpp"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define WAXMOOR_HAS_CXXABI 1
#endif

namespace platform {

std::string demangle(const char* mangledName) {
#ifdef WAXMOOR_HAS_CXXABI
    int status = 0;
    // The demangler allocates with malloc, so std::free releases the result.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                      std::free);
    if (status == 0 && name) return name.get();
#endif
    return mangledName;
}

std::string withoutNamespace(std::string_view qualifiedName) {
    // For "a::b::C<x::Y>" only "a::b::C" is searched: the last "::" is at 4, so the result starts
    // at 6.
    const std::string_view outer = qualifiedName.substr(0, qualifiedName.find('<'));
    const std::size_t separator = outer.rfind("::");
    if (separator == std::string_view::npos) return std::string(qualifiedName);
    return std::string(qualifiedName.substr(separator + 2));
}

}  // namespace platform
