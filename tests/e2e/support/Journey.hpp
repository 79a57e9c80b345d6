#pragma once

// A walk through the game, one look at a time. Runs are deterministic, so each look runs the
// program again from launch with every action so far and dumps the tree at its end: an action
// can aim at what the previous look showed.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <string>
#include <utility>

namespace e2e {

class Journey {
public:
    // Time after launch by which the boot has shown the menu.
    static constexpr double MENU_SHOWN_MS = 4000;
    // Between an action and the look after it: transitions and zooms are over.
    static constexpr double SETTLE_MS = 500;

    // `options`: more options for every run (a trace, say).
    explicit Journey(HeadlessGame& game, double startMs = MENU_SHOWN_MS, std::string options = "")
        : game_(game), now_(startMs), options_(std::move(options)) {}

    // Adds a script action ("key back", "deactivate", ...) at the current time and moves on by
    // `settleMs`.
    void act(const std::string& action, double settleMs = SETTLE_MS) {
        script_ += "at " + std::to_string(static_cast<long>(now_)) + " " + action + "\n";
        now_ += settleMs;
    }
    // Taps the centre of the picture of that atlas region in the last look, inside the first
    // object of class `within` when given; false when the last look shows none there, or gives
    // no stage bounds.
    bool tap(const std::string& region, const std::string& within = "", double settleMs = SETTLE_MS) {
        const Node* scope = within.empty() ? &last_["gpu"] : findType(last_["gpu"], within);
        const auto centre = scope ? centreOf(findTexture(*scope, region)) : std::nullopt;
        if (!centre) return false;
        act("tap " + std::to_string(centre->first) + " " + std::to_string(centre->second), settleMs);
        return true;
    }
    // Lets time pass without acting.
    void wait(double ms) { now_ += ms; }
    // Runs everything so far and answers the tree at the end; null when the run failed.
    const Node& look() {
        const std::string name = "look" + std::to_string(++looks_) + ".json";
        const std::string script = script_ + "at " + std::to_string(static_cast<long>(now_)) + " dump-tree " +
                                   game_.file(name).string() + "\n";
        exitCode_ = game_.run(script, now_ + 100, options_);
        last_ = exitCode_ == 0 ? game_.tree(name) : Node();
        now_ += 100;
        return last_;
    }
    int exitCode() const { return exitCode_; }
    double now() const { return now_; }
    const std::string& script() const { return script_; }

private:
    HeadlessGame& game_;
    double now_;
    std::string options_;
    std::string script_;
    Node last_;
    int looks_ = 0;
    int exitCode_ = 0;
};

}  // namespace e2e
