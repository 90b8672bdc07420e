#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class FixedStepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class EngineTest : public testing::EngineFixture {};

TEST_F(EngineTest, FixedStepsFollowGameTimeUpToTheCapOfALongFrame) {
    // Fixed steps of 0.02 s. A long frame (a hitch, a breakpoint) runs at most 8 and drops the
    // rest instead of making the next frames catch up.
    auto* counter = GameObject::Create("Counter")->AddComponent<FixedStepCounter>();
    engine().Step(Time::fixedDeltaTime);  // starts the counter, and its first step
    struct Case {
        const char* what;
        float frame;
        int steps;
    };
    const Case cases[] = {
        {"a frame of one step", 0.02f, 1},
        {"a frame of five steps", 0.1f, 5},
        {"a frame of a whole second", 1.0f, 8},
        {"the frame after it does not catch up", 0.02f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter->steps = 0;
        engine().Step(c.frame);
        EXPECT_EQ(counter->steps, c.steps);
    }
}

}  // namespace
}  // namespace engine
