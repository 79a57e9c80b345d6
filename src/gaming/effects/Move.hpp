#pragma once

#include "gaming/effects/AnimationBase.hpp"

#include <memory>

namespace gaming {

class IVisualElement;

// Moves a visual element by its x and y layout values (in their own unit), so every step is a
// layout change and the element keeps its unit and alignment. An axis without a to-value is never
// touched. With `speed` (layout units per ms) the duration follows from the distance at each play.
class Move : public AnimationBase {
public:
    explicit Move(AnimationTarget target = nullptr, double duration = NONE, double toX = NONE, double toY = NONE,
                  double fromX = NONE, double fromY = NONE);

    double fromX;
    double toX;
    double fromY;
    double toY;
    double speed = NONE;

    // The target's current x and y layout values; writing them lays the element out at once.
    double valueX() const;
    void setValueX(double value);
    double valueY() const;
    void setValueY(double value);

protected:
    void applyFromValues() override;
    void applyToValues() override;
    void registerProperties(platform::Tween& tween) override;
    std::weak_ptr<platform::PropertyTarget> tweenTarget() const override { return values_; }
    double playDuration() override;

private:
    std::shared_ptr<IVisualElement> element() const;
    // What the tween animates: this move's own valueX and valueY.
    std::shared_ptr<platform::PropertyTarget> values_;
    mutable std::weak_ptr<platform::PropertyTarget> castTarget_;
    mutable IVisualElement* castElement_ = nullptr;
};

}  // namespace gaming
