#include "platform/app/Script.hpp"

#include <charconv>
#include <sstream>

namespace platform {

bool parseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string at;
        if (!(words >> at)) continue;  // blank or comment
        std::string time;
        ScriptAction action{0, "", {}, number};
        if (at != "at" || !(words >> time)) {
            error = "line " + std::to_string(number) + ": expected \"at MS ACTION\"";
            return false;
        }
        auto [ptr, ec] = std::from_chars(time.data(), time.data() + time.size(), action.atMs);
        if (ec != std::errc() || ptr != time.data() + time.size() || action.atMs < 0) {
            error = "line " + std::to_string(number) + ": \"" + time + "\" is not a time in ms";
            return false;
        }
        if (!(words >> action.name)) {
            error = "line " + std::to_string(number) + ": no action";
            return false;
        }
        for (std::string word; words >> word;) action.args.push_back(word);
        out.push_back(std::move(action));
    }
    return true;
}

void ScriptRunner::registerAction(const std::string& name, When when, Handler handler) {
    handlers_[name] = {when, std::move(handler)};
}

bool ScriptRunner::load(std::vector<ScriptAction> actions, std::string& error) {
    for (const auto& action : actions) {
        if (!knows(action.name)) {
            error = "line " + std::to_string(action.line) + ": unknown action \"" + action.name + "\"";
            return false;
        }
    }
    actions_ = std::move(actions);
    done_.assign(actions_.size(), false);
    return true;
}

void ScriptRunner::run(When when, double nowMs) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (done_[i] || actions_[i].atMs > nowMs + 1e-6) continue;
        const auto& entry = handlers_.at(actions_[i].name);
        if (entry.when != when) continue;
        done_[i] = true;
        entry.handler(actions_[i]);
    }
}

bool ScriptRunner::finished() const {
    for (bool d : done_)
        if (!d) return false;
    return true;
}

}  // namespace platform
