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

    // The argument at `index` read as a number; for actions whose arguments were checked at load.
    double number(std::size_t index) const;
};

// Parses a whole script; on a bad line returns false with "line N: reason" in `error`.
bool parseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error);

// One argument an action takes: its name in messages, what it must be, and the test of a word.
struct ScriptArg {
    std::string name;
    std::string wants;
    std::function<bool(const std::string&)> accepts;

    // A number from -MAX_STAGE_SIDE to MAX_STAGE_SIDE: a position on or beside any stage, never
    // one that overflows a conversion on its way to the input.
    static ScriptArg number(std::string name);
    // A whole number from `min` to `max`.
    static ScriptArg wholeNumber(std::string name, long long min, long long max);
    // A file to write; with an extension, the name must end in it.
    static ScriptArg file(std::string name, std::string extension = "");
    // One of the given words.
    static ScriptArg oneOf(std::string name, std::vector<std::string> words);
};

// Runs the actions of a script when their time comes. Every action is registered with its
// arguments before a script loads, and a script is checked whole when it loads; those marked as
// captures run after the frame is drawn.
class ScriptRunner {
public:
    enum class When { FrameStart, AfterRender };
    using Handler = std::function<void(const ScriptAction&)>;

    void registerAction(const std::string& name, When when, std::vector<ScriptArg> args, Handler handler);
    bool knows(const std::string& name) const { return actions_.count(name) != 0; }
    // Gives a registered action another handler, keeping its arguments and when it runs (the
    // automatic player takes a script's touches on a device of their own); false when the action
    // is not registered.
    bool reroute(const std::string& name, Handler handler);
    // "tap X Y", for messages and help.
    std::string usage(const std::string& name) const;
    // Checks every action is known and takes the arguments given; false with the first fault,
    // "line N: reason", in `error`, and nothing loaded.
    bool load(std::vector<ScriptAction> actions, std::string& error);

    // Runs the actions due by `nowMs` of the given kind, in script order.
    void run(When when, double nowMs);
    // Whether an action of that name is still to run by `nowMs`.
    bool isDue(const std::string& name, double nowMs) const;
    bool finished() const;

private:
    struct Entry {
        When when;
        std::vector<ScriptArg> args;
        Handler handler;
    };
    // Empty when the action fits its registration, else the reason.
    std::string check(const ScriptAction& action) const;
    bool dueBy(std::size_t index, double nowMs) const { return !done_[index] && script_[index].atMs <= nowMs + 1e-6; }

    std::map<std::string, Entry> actions_;
    std::vector<ScriptAction> script_;
    std::vector<bool> done_;
};

}  // namespace platform
