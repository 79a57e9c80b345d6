#pragma once

#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"

#include <memory>

namespace game {

// The life bar over a damaged enemy: a red bar with a green fill from the left. Whoever shows it
// gives it its size and place.
class LifeView : public gaming::Sprite {
public:
    LifeView();

    // The fraction of life shown, 0 to 1.
    double life() const { return life_; }
    void setLife(double life);

    const gaming::Quad& fill() const { return *fill_; }

private:
    double life_ = 1;
    std::shared_ptr<gaming::Quad> fill_;
};

}  // namespace game
