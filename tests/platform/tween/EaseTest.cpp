/*
 * Checks the easing curves as pure functions, with no engine running. One table pairs the curves
 * with their text names and drives the checks they all share: exact end values, continuity near
 * the ends, and name lookup in both directions. A second test compares single points with values
 * worked out by hand, then checks overshoot and the bounds of a bounce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/tween/Ease.h"

namespace engine {
namespace {

// The name is both the trace label and the expected text for the lookup, so it must match the
// enumerator's spelling exactly. A curve left out of this table is skipped by the shared checks.
const std::vector<std::pair<Ease, const char*>> kAll = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsNamedForContent) {
    for (const auto& [ease, name] : kAll) {
        SCOPED_TRACE(name);
        // The ends are compared exactly, not within a tolerance, because tweens are expected to
        // land on their end values to the last bit.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // Just inside the ends the curves are continuous with them.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-4f), 0.0f, 0.02f);
        // The tolerance is set by the circular curves, which are steepest at one end: one step of
        // 1e-4 moves them by about sqrt(2e-4) = 0.014, so 0.01 would fail.
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 0.02f);
        EXPECT_EQ(EnumNames::Parse(typeid(Ease), name), static_cast<int>(ease));
        EXPECT_EQ(EnumNames::Name(typeid(Ease), static_cast<int>(ease)), name);
    }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it mirrors to 1 - 0.125 =
    // 0.875. InBounce is OutBounce reflected: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InOutExpo, 0.5f, 0.5f},     {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},  {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames::Name(typeid(Ease), static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back and elastic curves leave [0, 1] on the way; bounces never do.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    // A larger overshoot dips further.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f, 3.0f), Easing::Evaluate(Ease::InBack, 0.2f));
    // Bounces have several arcs, so the whole range is sampled in steps of 0.01 instead of one
    // point.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(Easing::Evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(Easing::Evaluate(Ease::OutBounce, t), 1.0f);
    }
}

}  // namespace
}  // namespace engine
