#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// One timed line of a script: "at MS ACTION ARGS...".
struct ScriptAction {
    double atMs;
    std::string name;
    std::vector<std::string> args;
    int line;
};

// Parses a whole script; on a bad line returns false with "line N: reason" in `error`.
bool parseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error);

// Runs the actions of a script when their time comes. Actions are looked up by name among the
// registered handlers; those marked as captures run after the frame is drawn.
class ScriptRunner {
public:
    enum class When { FrameStart, AfterRender };
    using Handler = std::function<void(const ScriptAction&)>;

    void registerAction(const std::string& name, When when, Handler handler);
    bool knows(const std::string& name) const { return handlers_.count(name) != 0; }
    // Checks every action has a handler; false with the first unknown one in `error`.
    bool load(std::vector<ScriptAction> actions, std::string& error);

    // Runs the actions due by `nowMs` of the given kind, in script order.
    void run(When when, double nowMs);
    bool finished() const;

private:
    struct Entry {
        When when;
        Handler handler;
    };
    std::map<std::string, Entry> handlers_;
    std::vector<ScriptAction> actions_;
    std::vector<bool> done_;
};

}  // namespace platform
