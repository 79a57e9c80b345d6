/*
 * Maps easing names to curves that take progress from 0 to 1 and run from 0 to 1 themselves. The
 * in and out curves are written as formulas, and the combined ones are made from them by two
 * templates. Lookup, name test and listing read the same table, so a new curve needs only an entry
 * there.
 */
#include "platform/animation/Easing.hpp"

#include "platform/core/Log.hpp"

#include <cmath>
#include <numbers>
#include <set>

namespace platform {

namespace {

double linear(double t) { return t; }
double easeIn(double t) { return t * t * t; }
// The ease-in curve turned round, 1 - easeIn(1 - t): 0.5 gives 0.875.
double easeOut(double t) {
    const double u = t - 1.0;
    return u * u * u + 1.0;
}

// Makes the back curves leave the 0 to 1 range by about 0.1, so an animated property must accept
// values slightly outside its start and end.
constexpr double BACK_OVERSHOOT = 1.70158;
double easeInBack(double t) { return t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT); }
double easeOutBack(double t) {
    const double u = t - 1.0;
    return u * u * ((BACK_OVERSHOOT + 1.0) * u + BACK_OVERSHOOT) + 1.0;
}

constexpr double ELASTIC_PERIOD = 0.3;
double easeInElastic(double t) {
    // The formula misses 0 at the start, giving about -0.0005, so the ends are returned exactly.
    if (t == 0.0 || t == 1.0) return t;
    // A quarter period shifts the sine so that it is at full swing, and the result 1, when t
    // reaches 1.
    const double s = ELASTIC_PERIOD / 4.0;
    const double u = t - 1.0;
    return -std::pow(2.0, 10.0 * u) * std::sin((u - s) * (2.0 * std::numbers::pi) / ELASTIC_PERIOD);
}
double easeOutElastic(double t) {
    // Without this the curve would end at about 1.0005 and leave the property off its target.
    if (t == 0.0 || t == 1.0) return t;
    const double s = ELASTIC_PERIOD / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * std::numbers::pi) / ELASTIC_PERIOD) + 1.0;
}

// Four parabolas joined where they reach 1. The first gets there at t = 1 / 2.75 because 7.5625 is
// 2.75 squared; the later ones dip to 0.75, 0.9375 and 0.984375. The constants depend on each
// other, so changing one alone makes the curve jump.
double easeOutBounce(double t) {
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p) return s * t * t;
    if (t < 2.0 / p) {
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}
double easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }

// The in-out and out-in forms are built from the in and out forms of each family.
template <EasingFunction In, EasingFunction Out>
double inOut(double t) {
    // Each half runs a whole curve at half height. For easeInOut, 0.25 gives 0.5 * 0.125 = 0.0625
    // and 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
    return t < 0.5 ? 0.5 * In(t * 2.0) : 0.5 * Out((t - 0.5) * 2.0) + 0.5;
}
template <EasingFunction In, EasingFunction Out>
double outIn(double t) {
    // The halves are swapped, so the cubic form is slow around the middle and fast at both ends.
    return t < 0.5 ? 0.5 * Out(t * 2.0) : 0.5 * In((t - 0.5) * 2.0) + 0.5;
}

struct NamedEasing {
    const char* name;
    EasingFunction fn;
};

// Names match exactly, case included, and easingNames lists them in this order.
constexpr NamedEasing EASINGS[] = {
    {"linear", linear},
    {"easeIn", easeIn},
    {"easeOut", easeOut},
    {"easeInOut", inOut<easeIn, easeOut>},
    {"easeOutIn", outIn<easeIn, easeOut>},
    {"easeInBack", easeInBack},
    {"easeOutBack", easeOutBack},
    {"easeInOutBack", inOut<easeInBack, easeOutBack>},
    {"easeOutInBack", outIn<easeInBack, easeOutBack>},
    {"easeInElastic", easeInElastic},
    {"easeOutElastic", easeOutElastic},
    {"easeInOutElastic", inOut<easeInElastic, easeOutElastic>},
    {"easeOutInElastic", outIn<easeInElastic, easeOutElastic>},
    {"easeInBounce", easeInBounce},
    {"easeOutBounce", easeOutBounce},
    {"easeInOutBounce", inOut<easeInBounce, easeOutBounce>},
    {"easeOutInBounce", outIn<easeInBounce, easeOutBounce>},
};

}  // namespace

EasingFunction easingByName(std::string_view name) {
    for (const auto& e : EASINGS)
        if (name == e.name) return e.fn;
    // Remembers names already reported, so repeated lookups of one unknown name log a single
    // warning.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        logWarn("Unknown easing \"" + std::string(name) + "\", using linear");
    return linear;
}

// Tests a name without the warning and the linear fallback of easingByName.
bool isEasingName(std::string_view name) {
    for (const auto& e : EASINGS)
        if (name == e.name) return true;
    return false;
}

std::vector<std::string> easingNames() {
    std::vector<std::string> names;
    for (const auto& e : EASINGS) names.emplace_back(e.name);
    return names;
}

}  // namespace platform
