/*
 * Keeps transitions in the order they were added and answers lookups by trigger, source and target
 * state. Every search is a linear scan that stops at the first match, so of two equal entries the
 * earlier one wins.
 */
#include "gaming/navigation/TransitionTable.hpp"

namespace gaming {

void TransitionTable::add(TransitionPtr transition) {
    // Nulls are kept out because the scan dereferences each entry.
    if (transition) transitions_.push_back(std::move(transition));
}

TransitionPtr TransitionTable::first(const std::function<bool(const ITransition&)>& matches) const {
    for (const auto& transition : transitions_) {
        if (matches(*transition)) return transition;
    }
    return nullptr;
}

TransitionPtr TransitionTable::keyed(const std::string& trigger, const std::string& from,
                                     const std::string& to) const {
    return first([&](const ITransition& t) {
        return t.trigger() == trigger && t.fromState() == from && t.toState() == to;
    });
}

std::optional<std::string> TransitionTable::resolveTarget(const std::string& trigger,
                                                          const std::string& current) const {
    // Two full scans, so an entry for the current state beats an ANY entry even if that was added
    // earlier.
    for (const std::string& from : {current, std::string(ANY)}) {
        auto found = first([&](const ITransition& t) { return t.trigger() == trigger && t.fromState() == from; });
        if (found) return found->toState();
    }
    return std::nullopt;
}

// Goes from specific to general. For "menu" to "game" it tries menu to game, ANY to game, menu to
// ANY, then ANY to ANY; a matching target thus outranks a matching source. Without a source state
// only ANY to the target is tried.
TransitionPtr TransitionTable::choose(const std::string& trigger, const std::optional<std::string>& from,
                                      const std::string& target) const {
    if (from) {
        if (auto found = keyed(trigger, *from, target)) return found;
    }
    if (auto found = keyed(trigger, ANY, target)) return found;
    if (!from) return nullptr;
    if (auto found = keyed(trigger, *from, ANY)) return found;
    return keyed(trigger, ANY, ANY);
}

}  // namespace gaming
