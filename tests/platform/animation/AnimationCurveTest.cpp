/*
 * Checks how animation curves are read from JSON and evaluated, with and without given tangents.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, KeysWithoutTangentsArePiecewiseLinearAndEndsHold) {
    LoadContext context("curve.json");
    auto curve = AnimationCurve::Read(nlohmann::json::parse("[[0, 0], [0.5, 2], [1, 1]]"), context);
    struct Case {
        float time, value;
    };
    // Times before the first key and after the last take the end values; 0.25 lies halfway from 0
    // to 2 and gives 1.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.75f, 1.5f}, Case{1, 1},
                   Case{3, 1}}) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    }
    // Given tangents are kept: flat ends make the smooth step.
    auto smooth = AnimationCurve::Read(
        nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], {"time": 1, "value": 1, "inTangent": 0}]})"),
        context);
    EXPECT_NEAR(smooth.Evaluate(0.25f), AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 1e-5f);
    // The smooth step 3t² - 2t³ at 0.25 is 0.1875 - 0.03125.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5f);
}

}  // namespace
}  // namespace engine
