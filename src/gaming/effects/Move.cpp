/*
 * Animates an element's position through its layout records rather than through raw coordinates.
 * The tween reads and writes two named properties on an adapter, which forwards them to this move;
 * the move finds the current target as a visual element and reads or sets its $x and $y records.
 * NaN marks a missing from-value, to-value or speed, and is tested before each use.
 */
#include "gaming/effects/Move.hpp"

#include "gaming/components/IVisualElement.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include <cmath>

namespace gaming {

namespace {

constexpr const char* VALUE_X = "valueX";
constexpr const char* VALUE_Y = "valueY";

class MoveValues : public platform::PropertyTarget {
public:
    explicit MoveValues(Move& move) : move_(move) {}
    double getProperty(std::string_view name) const override {
        // Names compare by content, and whatever is not "valueX" counts as the y axis.
        return name == VALUE_X ? move_.valueX() : move_.valueY();
    }
    void setProperty(std::string_view name, double value) override {
        if (name == VALUE_X) {
            move_.setValueX(value);
        } else {
            move_.setValueY(value);
        }
    }

private:
    Move& move_;
};

double layoutValue(const IVisualElement* element, LayoutFunc func) {
    // NONE stands for both a missing element and an element that has no such record.
    if (element == nullptr) return AnimationBase::NONE;
    const LayoutPtr layout = element->getLayout(func);
    return layout ? layout->value() : AnimationBase::NONE;
}

}  // namespace

Move::Move(AnimationTarget target, double duration, double toX, double toY, double fromX, double fromY)
    : AnimationBase(std::move(target), duration),
      fromX(fromX),
      toX(toX),
      fromY(fromY),
      toY(toY),
      values_(std::make_shared<MoveValues>(*this)) {}

std::shared_ptr<IVisualElement> Move::element() const {
    AnimationTarget current = target();
    if (!current) return nullptr;
    // Asked at every step of the tween, and a cross-cast is costly: the cast is kept with a weak
    // link to its target, which keeps that target's place from being reused by another object.
    const bool same = !castTarget_.expired() && !castTarget_.owner_before(current) && !current.owner_before(castTarget_);
    // A failed cast is cached too, as null, so a target that is not a visual element is not cast
    // again.
    if (!same) {
        castTarget_ = current;
        castElement_ = dynamic_cast<IVisualElement*>(current.get());
    }
    if (castElement_ == nullptr) return nullptr;
    // Shares ownership with the target while pointing at its interface, so the element lives as
    // long as the caller holds the result.
    return std::shared_ptr<IVisualElement>(std::move(current), castElement_);
}

double Move::valueX() const { return layoutValue(element().get(), &$x); }
double Move::valueY() const { return layoutValue(element().get(), &$y); }

void Move::setValueX(double value) {
    if (auto e = element()) e->setLayoutValue(&$x, value);
}

void Move::setValueY(double value) {
    if (auto e = element()) e->setLayoutValue(&$y, value);
}

double Move::playDuration() {
    if (!std::isnan(speed)) {
        const double startX = std::isnan(fromX) ? valueX() : fromX;
        // With speed 0.5, going from (0, 0) to (30, 40) covers 50 units and sets a duration of
        // 100.
        const double startY = std::isnan(fromY) ? valueY() : fromY;
        // A missing to-value makes the distance NaN, which plays as the default duration.
        setDuration(std::hypot(toX - startX, toY - startY) / speed);
    }
    return duration();
}

void Move::applyFromValues() {
    if (!std::isnan(fromX)) setValueX(fromX);
    if (!std::isnan(fromY)) setValueY(fromY);
}

void Move::applyToValues() {
    if (!std::isnan(toX)) setValueX(toX);
    if (!std::isnan(toY)) setValueY(toY);
}

void Move::registerProperties(platform::Tween& tween) {
    if (!std::isnan(toX)) tween.animate(VALUE_X, toX);
    if (!std::isnan(toY)) tween.animate(VALUE_Y, toY);
}

}  // namespace gaming
