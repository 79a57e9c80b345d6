#pragma once

// Runs other programs for the tests: a shell command with its output kept or only its exit code,
// and whether a tool is on the PATH.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace e2e {

struct Outcome {
    int exitCode = -1;   // -1 when the program did not end normally
    std::string output;  // standard output and standard error together
};

// A path as one shell word.
inline std::string quoted(const std::filesystem::path& path) {
    std::string word = "'";
    for (char c : path.string()) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Runs the command with `sh`, its output going to `logFile`.
inline Outcome runShell(const std::string& command, const std::filesystem::path& logFile) {
    const int status = std::system(("{ " + command + "; } > " + quoted(logFile) + " 2>&1").c_str());
    std::ifstream in(logFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

// The command's exit code, -1 when it did not end normally; its output goes where the command says.
inline int exitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool hasTool(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace e2e
