#include "platform/app/Script.hpp"

#include "platform/app/Options.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace platform {

namespace {

bool parseFinite(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string lineError(int line, const std::string& reason) { return "line " + std::to_string(line) + ": " + reason; }

}  // namespace

double ScriptAction::number(std::size_t index) const {
    double value = 0;
    parseFinite(args.at(index), value);
    return value;
}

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
            error = lineError(number, "expected \"at MS ACTION\"");
            return false;
        }
        if (!parseFinite(time, action.atMs) || action.atMs < 0) {
            error = lineError(number, "\"" + time + "\" is not a time in ms");
            return false;
        }
        if (!(words >> action.name)) {
            error = lineError(number, "no action");
            return false;
        }
        for (std::string word; words >> word;) action.args.push_back(word);
        out.push_back(std::move(action));
    }
    return true;
}

ScriptArg ScriptArg::number(std::string name) {
    const std::string side = std::to_string(MAX_STAGE_SIDE);
    return {std::move(name), "a number from -" + side + " to " + side, [](const std::string& word) {
                double value = 0;
                return parseFinite(word, value) && std::abs(value) <= MAX_STAGE_SIDE;
            }};
}

ScriptArg ScriptArg::wholeNumber(std::string name, long long min, long long max) {
    return {std::move(name), "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
            [min, max](const std::string& word) {
                long long value = 0;
                const char* end = word.data() + word.size();
                const auto [ptr, ec] = std::from_chars(word.data(), end, value);
                return ec == std::errc() && ptr == end && value >= min && value <= max;
            }};
}

ScriptArg ScriptArg::file(std::string name, std::string extension) {
    std::string wants = extension.empty() ? "a file name" : "a file name ending in " + extension;
    return {std::move(name), std::move(wants), [extension](const std::string& word) {
                return word.size() > extension.size() && word.ends_with(extension);
            }};
}

ScriptArg ScriptArg::oneOf(std::string name, std::vector<std::string> words) {
    std::string wants;
    for (const auto& word : words) wants += (wants.empty() ? "\"" : " or \"") + word + "\"";
    return {std::move(name), std::move(wants), [words](const std::string& word) {
                for (const auto& allowed : words)
                    if (word == allowed) return true;
                return false;
            }};
}

void ScriptRunner::registerAction(const std::string& name, When when, std::vector<ScriptArg> args, Handler handler) {
    actions_[name] = {when, std::move(args), std::move(handler)};
}

bool ScriptRunner::reroute(const std::string& name, Handler handler) {
    const auto found = actions_.find(name);
    if (found == actions_.end()) return false;
    found->second.handler = std::move(handler);
    return true;
}

std::string ScriptRunner::usage(const std::string& name) const {
    std::string text = name;
    if (const auto found = actions_.find(name); found != actions_.end())
        for (const auto& arg : found->second.args) text += " " + arg.name;
    return text;
}

std::string ScriptRunner::check(const ScriptAction& action) const {
    const auto found = actions_.find(action.name);
    if (found == actions_.end()) return "unknown action \"" + action.name + "\"";
    const auto& args = found->second.args;
    if (action.args.size() != args.size()) {
        const std::size_t n = action.args.size();
        return "\"" + usage(action.name) + "\" takes " + std::to_string(args.size()) + " value" +
               (args.size() == 1 ? "" : "s") + ", got " + std::to_string(n);
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!args[i].accepts(action.args[i]))
            return action.name + " wants " + args[i].name + " as " + args[i].wants + ", got \"" + action.args[i] + "\"";
    return {};
}

bool ScriptRunner::load(std::vector<ScriptAction> actions, std::string& error) {
    for (const auto& action : actions) {
        if (std::string reason = check(action); !reason.empty()) {
            error = lineError(action.line, reason);
            return false;
        }
    }
    script_ = std::move(actions);
    done_.assign(script_.size(), false);
    return true;
}

void ScriptRunner::run(When when, double nowMs) {
    for (std::size_t i = 0; i < script_.size(); ++i) {
        if (!dueBy(i, nowMs)) continue;
        const auto& entry = actions_.at(script_[i].name);
        if (entry.when != when) continue;
        done_[i] = true;
        entry.handler(script_[i]);
    }
}

bool ScriptRunner::isDue(const std::string& name, double nowMs) const {
    for (std::size_t i = 0; i < script_.size(); ++i)
        if (script_[i].name == name && dueBy(i, nowMs)) return true;
    return false;
}

bool ScriptRunner::finished() const {
    for (bool d : done_)
        if (!d) return false;
    return true;
}

}  // namespace platform
