/*
 * Puts together one log line from prefix, quoted message and call stack and sends it to the
 * platform log. The stack comes from execinfo where that header exists, otherwise a fixed note
 * stands in for it. Exceptions thrown while a line is built end in the catch of Log::write.
 */
#include "pindra/utils/Log.hpp"

#include "platform/core/Log.hpp"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define PINDRA_HAS_BACKTRACE 1
#endif

#include <cstdlib>
#include <memory>

namespace pindra {

namespace {
// Frames further out are not captured; after the log's own two are skipped, at most 46 are shown.
constexpr int MAX_STACK_FRAMES = 48;
// callStack and writeLine.
constexpr int LOG_OWN_FRAMES = 2;

// backtrace_symbols gives "binary(mangled+0x1f) [0x…]"; show the demangled function when there is one.
std::string describeFrame(const char* symbol) {
    const std::string text = symbol;
    const std::size_t open = text.find('(');
    const std::size_t plus = text.find('+', open);
    // A symbol with no function name, such as "app(+0x1f)", has the plus right after the
    // parenthesis and is shown as it is.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    return StringUtil::demangle(mangled.c_str()) + "  (" + text.substr(0, open) + ")";
}
}  // namespace

std::string Log::callStack() {
#ifdef PINDRA_HAS_BACKTRACE
    void* frames[MAX_STACK_FRAMES];
    const int count = backtrace(frames, MAX_STACK_FRAMES);
    // The strings share one allocated block with the array, so a single free releases them all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    if (!symbols) return "";
    std::string stack;
    for (int i = LOG_OWN_FRAMES; i < count; ++i) stack += "\n    at " + describeFrame(symbols.get()[i]);
    return stack;
#else
    return "\n    (no call stack on this system)";
#endif
}

void Log::writeLine(Level level, const std::string& message) {
    const std::string quoted = "\"" + message + "\"";
    switch (level) {
        case Level::Warn: platform::logWarn(WARN_PREFIX + quoted + callStack()); break;
        case Level::Error: platform::logError(ERROR_PREFIX + quoted + callStack()); break;
        case Level::Info: platform::logInfo(INFO_PREFIX + quoted); break;
    }
}

}  // namespace pindra
