// Scripts of timed actions, checked against actions taking every kind of argument.
#include "FuzzInput.hpp"

#include "platform/app/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    // Built on the first run and kept for the later ones, since the registered actions do not
    // depend on the input.
    static platform::ScriptRunner runner = [] {
        using platform::ScriptArg;
        platform::ScriptRunner r;
        const auto ignore = [](const platform::ScriptAction& action) {
            // Every argument is read as a number, even one declared otherwise, such as "back" for
            // key or a file name for screenshot.
            for (std::size_t i = 0; i < action.args.size(); ++i) (void)action.number(i);
        };
        const auto frame = platform::ScriptRunner::When::FrameStart;
        r.registerAction("tap", frame, {ScriptArg::number("X"), ScriptArg::number("Y")}, ignore);
        r.registerAction("down", frame, {ScriptArg::wholeNumber("ID", 0, 99), ScriptArg::number("X"), ScriptArg::number("Y")},
                         ignore);
        r.registerAction("key", frame, {ScriptArg::oneOf("KEY", {"back"})}, ignore);
        r.registerAction("resize", frame, {ScriptArg::wholeNumber("SIDE", 1, 16384), ScriptArg::wholeNumber("SIDE", 1, 16384)},
                         ignore);
        r.registerAction("screenshot", platform::ScriptRunner::When::AfterRender, {ScriptArg::file("FILE", ".png")}, ignore);
        r.registerAction("quit", frame, {}, ignore);
        return r;
    }();
    std::vector<platform::ScriptAction> actions;
    std::string error;
    if (!platform::parseScript(waxmoor_fuzz::text(data, size), actions, error)) return 0;
    // The time 1e300 lies past any a script would sensibly name, so actions due at frame start
    // need no stepping through frames. The AfterRender phase is not run, so screenshot goes no
    // further than load.
    if (runner.load(actions, error)) runner.run(platform::ScriptRunner::When::FrameStart, 1e300);
    return 0;
}
