/*
 * Maps a tween's linear progress to eased progress. Evaluate settles both ends itself, so Curve
 * sees just values strictly between 0 and 1 and picks a formula by enumerator, working in double
 * until the final cast to float. The bounce cases share one helper and the elastic cases share a
 * small struct holding their wave. Nothing is kept between calls; the one piece of start-up work
 * hands the curve names to EnumNames.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/EnumNames.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The bool exists so that the registration runs during static initialisation; its value is not
// read. A new curve needs an entry here as well as a case in Curve.
[[maybe_unused]] const bool kEaseNames = EnumNames::Register<Ease>({
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
});

// Four parabolas of equal steepness, each placed so that it meets its neighbour at height 1. Since
// n equals d squared, the first ends at t = 1/d with exactly 1; the second is centred on 1.5/d, so
// at its edges it adds 0.25 to its floor of 0.75. Changing one constant alone opens a jump between
// the pieces.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    // The last arc has its low point at 0.984375 and climbs 0.015625 to land on 1 at t = 1.
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Elastic pieces: amplitude below 1 is lifted to 1 (a smaller swing would not reach the end).
struct Elastic {
    double amplitude;
    double period;
    double shift;
    // The lift also keeps the asin argument within 1, where it is defined. The period must be
    // above zero, because Wave divides by it; the callers in Curve replace other values first.
    Elastic(double a, double p) : amplitude(a < 1.0 ? 1.0 : a), period(p) {
        // Chosen so that amplitude * Wave(0) is -1, which is what lets the elastic curves join
        // their end values. With amplitude 1 and period 0.3 the shift is a quarter period, 0.075.
        shift = period / (2.0 * kPi) * std::asin(1.0 / amplitude);
    }
    double Wave(double t) const { return std::sin((t - shift) * (2.0 * kPi) / period); }
};

// One parameter serves two families, so it is read twice with different fallbacks: 1.70158 for
// Back and 1 for Elastic. The remaining curves ignore it.
double Curve(Ease ease, double t, double overshoot, double period) {
    const double back = overshoot > 0.0 ? overshoot : Easing::kDefaultOvershoot;
    const double amplitude = overshoot > 0.0 ? overshoot : 1.0;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0 - t);
        case Ease::InOutQuad:
            // In the InOut power curves the factor of the first half (2, 4, 8, 16) makes it reach
            // exactly 0.5 at the middle, where the second half starts: here 2 * 0.25 = 0.5 and 1 -
            // 1/2 = 0.5.
            return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0 - std::pow(1.0 - t, 3.0);
        case Ease::InOutCubic:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0 - std::pow(1.0 - t, 4.0);
        case Ease::InOutQuart:
            return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
        case Ease::InQuint:
            return std::pow(t, 5.0);
        case Ease::OutQuint:
            return 1.0 - std::pow(1.0 - t, 5.0);
        case Ease::InOutQuint:
            return t < 0.5 ? 16.0 * std::pow(t, 5.0) : 1.0 - std::pow(-2.0 * t + 2.0, 5.0) / 2.0;
        // The exponential curves do not quite touch their ends: this one is still about 0.001 near
        // t = 0. The end checks in Evaluate cover that gap.
        case Ease::InExpo:
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            // The circular curves need t within [0, 1]; beyond it the square root would get a
            // negative argument.
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
        case Ease::InElastic: {
            Elastic e(amplitude, period > 0.0 ? period : 0.3);
            return -(e.amplitude * std::pow(2.0, 10.0 * (t - 1.0)) * e.Wave(t - 1.0));
        }
        case Ease::OutElastic: {
            Elastic e(amplitude, period > 0.0 ? period : 0.3);
            return e.amplitude * std::pow(2.0, -10.0 * t) * e.Wave(t) + 1.0;
        }
        // u runs from -1 to 1 and both halves give 0.5 at u = 0, because amplitude * Wave(0) is
        // -1.
        case Ease::InOutElastic: {
            Elastic e(amplitude, period > 0.0 ? period : 0.45);
            const double u = 2.0 * t - 1.0;
            if (u < 0.0) return -0.5 * e.amplitude * std::pow(2.0, 10.0 * u) * e.Wave(u);
            return 0.5 * e.amplitude * std::pow(2.0, -10.0 * u) * e.Wave(u) + 1.0;
        }
        case Ease::InBack:
            // Dips below zero before rising: with the default overshoot, t = 0.5 gives about
            // -0.088.
            return (back + 1.0) * t * t * t - back * t * t;
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (back + 1.0) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            // The halves meet at 0.5 whatever s is, since s cancels out at t = 0.5; it sets just
            // the depth of the swing.
            const double s = back * 1.525;
            if (t < 0.5) return (4.0 * t * t * ((s + 1.0) * 2.0 * t - s)) / 2.0;
            const double u = 2.0 * t - 2.0;
            return (u * u * ((s + 1.0) * u + s) + 2.0) / 2.0;
        }
        case Ease::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a full bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2,
            // about 0.117.
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace

// The first test is negated so that a NaN progress also returns 0 and does not reach the curves.
float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are exact for every curve, so a finished tween sits on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Not clamped: Back and Elastic can leave [0, 1], so callers must accept values outside it.
    return static_cast<float>(Curve(ease, t, overshootOrAmplitude, period));
}

}  // namespace engine
