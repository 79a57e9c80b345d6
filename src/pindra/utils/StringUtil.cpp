#include "pindra/utils/StringUtil.hpp"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define PINDRA_HAS_CXXABI 1
#endif

namespace pindra {

std::string StringUtil::interpolateSting(std::string msg, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = msg.find(placeholder); at != std::string::npos; at = msg.find(placeholder, from)) {
            out.append(msg, from, at - from).append(args[i]);
            from = at + placeholder.size();
        }
        out.append(msg, from, std::string::npos);
        msg = std::move(out);
    }
    return msg;
}

std::string StringUtil::demangle(const char* mangledName) {
#ifdef PINDRA_HAS_CXXABI
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
#endif
    return mangledName;
}

std::string StringUtil::withoutNamespace(std::string_view qualifiedName) {
    const std::string_view outer = qualifiedName.substr(0, qualifiedName.find('<'));
    const std::size_t separator = outer.rfind("::");
    if (separator == std::string_view::npos) return std::string(qualifiedName);
    return std::string(qualifiedName.substr(separator + 2));
}

}  // namespace pindra
