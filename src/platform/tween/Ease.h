#pragma once

namespace engine {

// The standard easing curves. Content names them as written here ("OutBounce").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// Overshoot of the Back curves when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; exactly 0 at t <= 0 and exactly 1 at t >= 1. `overshootOrAmplitude`
// is the Back overshoot or the Elastic amplitude, `period` the Elastic period; zero or less picks the
// usual values.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = 0.0f, float period = 0.0f);
}  // namespace Easing

}  // namespace engine
