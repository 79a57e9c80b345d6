#pragma once

#include "gaming/transitions/ParallelTransition.hpp"

namespace gaming {

// A linear cross-fade: the old screen from alpha 1 to 0 while the new one goes from 0 to 1.
// Afterwards both screens are back at alpha 1, also the one that left.
class ParallelFadeTransition : public ParallelTransition {
public:
    explicit ParallelFadeTransition(std::string trigger, std::string fromState = "*", std::string toState = "*");

protected:
    void complete() override;
};

}  // namespace gaming
