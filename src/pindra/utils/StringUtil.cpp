/*
 * Fills numbered placeholders in a message and forwards type-name handling to the platform layer.
 */
#include "pindra/utils/StringUtil.hpp"

#include "platform/core/ClassName.hpp"

namespace pindra {

std::string StringUtil::interpolateSting(std::string msg, const std::vector<std::string>& args) {
    // Later passes see earlier arguments: "{0}" with the arguments "{1}" and "x" becomes "{1}",
    // then "x".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = msg.find(placeholder); at != std::string::npos; at = msg.find(placeholder, from)) {
            out.append(msg, from, at - from).append(args[i]);
            // The scan continues in the old text, so an argument containing its own placeholder is
            // not expanded again.
            from = at + placeholder.size();
        }
        out.append(msg, from, std::string::npos);
        msg = std::move(out);
    }
    return msg;
}

std::string StringUtil::demangle(const char* mangledName) { return platform::demangle(mangledName); }

std::string StringUtil::withoutNamespace(std::string_view qualifiedName) {
    return platform::withoutNamespace(qualifiedName);
}

}  // namespace pindra
