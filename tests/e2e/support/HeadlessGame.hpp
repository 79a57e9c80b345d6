#pragma once

// Runs the real program headless with a script, on a fresh data folder of the running test, and
// reads what the script's "dump-tree" actions wrote.

#include "support/TempFolder.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace e2e {

// The record of an earlier run that chose English and learned every help, so no overlay stops a
// game.
inline const nlohmann::json RETURNING_PLAYER = {
    {"locale", "en"},      {"help1Showed", true}, {"help2Showed", true}, {"help3Showed", true},
    {"help4Showed", true}, {"help5Showed", true}, {"help6Showed", true}, {"help7Showed", true},
};

class HeadlessGame {
public:
    // A small stage keeps the runs quick; every stage shows the same screens.
    explicit HeadlessGame(std::string stage = "270x480") : stage_(std::move(stage)) {}

    const std::filesystem::path& folder() const { return temp_.path(); }
    std::filesystem::path dataDir() const { return folder() / "data"; }
    std::filesystem::path file(const std::string& name) const { return folder() / name; }

    // The game's stored record as an earlier run left it.
    void storeRecord(const nlohmann::json& record) const {
        std::filesystem::create_directories(dataDir());
        std::ofstream(dataDir() / "Waxmoor.json") << record.dump();
    }
    nlohmann::json storedRecord() const { return readJson(dataDir() / "Waxmoor.json"); }

    // Runs the script until `quitAfterMs` (or until the program ends itself). The exit code, or
    // -1 when the program did not end normally.
    int run(const std::string& script, double quitAfterMs, const std::string& extraArgs = "") const {
        const auto scriptFile = file("script.txt");
        std::ofstream(scriptFile) << script;
        const std::string command = std::string(WAXMOOR_EXECUTABLE) + " --headless --stage " + stage_ +
                                    " --data-dir '" + dataDir().string() + "' --script '" + scriptFile.string() +
                                    "' --quit-after " + std::to_string(static_cast<long>(quitAfterMs)) + " " +
                                    extraArgs + " > '" + file("log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const {
        std::ifstream in(file("log.txt"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What "dump-tree" wrote to file(name); null when it wrote nothing readable.
    nlohmann::json tree(const std::string& name) const { return readJson(file(name)); }

    static nlohmann::json readJson(const std::filesystem::path& path) {
        std::ifstream in(path);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

private:
    waxmoor_test::TempFolder temp_{"e2e"};
    std::string stage_;
};

}  // namespace e2e
