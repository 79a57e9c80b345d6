#pragma once

#include "gaming/components/classic/Splash.hpp"

namespace game {

// The maker's logo, first of the start-up chain.
class CompanySplash : public gaming::Splash {
public:
    static constexpr double DURATION = 2000;

    CompanySplash() : Splash(true) {}

protected:
    void createChildren() override;
};

}  // namespace game
