#pragma once

#include "pindra/utils/StringUtil.hpp"

#include <string>
#include <vector>

namespace pindra {

// The asset framework's debug output, through the platform log. Each line is a prefix, the message
// with its "{0}", "{1}", … filled from the arguments between double quotes, and, for warnings and
// errors, the call stack. The level words end in the same column. Logging never throws.
class Log {
public:
    Log() = delete;

    static constexpr const char* WARN_PREFIX = "[Pindra]  WARN:  ";
    static constexpr const char* ERROR_PREFIX = "[Pindra] ERROR: ";
    static constexpr const char* INFO_PREFIX = "[Pindra]  INFO: ";

    template <class... Args>
    static void warn(const std::string& msg, const Args&... args) noexcept {
        write(Level::Warn, msg, [&] { return std::vector<std::string>{StringUtil::toText(args)...}; });
    }
    template <class... Args>
    static void error(const std::string& msg, const Args&... args) noexcept {
        write(Level::Error, msg, [&] { return std::vector<std::string>{StringUtil::toText(args)...}; });
    }
    template <class... Args>
    static void info(const std::string& msg, const Args&... args) noexcept {
        write(Level::Info, msg, [&] { return std::vector<std::string>{StringUtil::toText(args)...}; });
    }

    // The calling thread's stack, one frame a line, innermost first, without the frames of the log.
    static std::string callStack();

private:
    enum class Level { Warn, Error, Info };

    template <class MakeArgs>
    static void write(Level level, const std::string& msg, const MakeArgs& makeArgs) noexcept {
        try {
            writeLine(level, StringUtil::interpolateSting(msg, makeArgs()));
        } catch (...) {
            // A log line is never worth interrupting the caller for.
        }
    }
    static void writeLine(Level level, const std::string& message);
};

}  // namespace pindra
