#pragma once

#include "gaming/transitions/ITransition.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gaming {

// The navigator's transitions in registration order, and the two lookups it makes in them.
class TransitionTable {
public:
    // Stands for any state in a transition's key; compared as an ordinary text.
    static constexpr const char* ANY = "*";

    void add(TransitionPtr transition);
    std::size_t size() const { return transitions_.size(); }

    // The to-state of the first transition with this trigger from `current`, failing that of the
    // first with this trigger from "*"; none when neither exists.
    std::optional<std::string> resolveTarget(const std::string& trigger, const std::string& current) const;

    // The first transition keyed exactly (trigger, from, to), trying in turn (from, target),
    // ("*", target), and only with a from state (from, "*") and ("*", "*"); none when nothing
    // matches. `from` is none when there is no current state.
    TransitionPtr choose(const std::string& trigger, const std::optional<std::string>& from,
                         const std::string& target) const;

private:
    TransitionPtr first(const std::function<bool(const ITransition&)>& matches) const;
    TransitionPtr keyed(const std::string& trigger, const std::string& from, const std::string& to) const;

    std::vector<TransitionPtr> transitions_;
};

}  // namespace gaming
