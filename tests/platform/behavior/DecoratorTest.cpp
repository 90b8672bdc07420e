/*
 * Checks how decorators change or repeat the result of their single child. Each case ticks one
 * tree by hand, compares the root's status after each tick, and at the end counts how often the
 * child was started. The log is not emptied between ticks, because that count covers the whole
 * case.
 */
#include <algorithm>

#include "BehaviorTestSupport.h"

namespace engine::testing {
namespace {

struct DecoratorCase {
    const char* name;
    std::string tree;
    std::vector<TaskStatus> statuses;  // the root's, tick by tick
    long runs;                         // of the child, over all the ticks
};

class DecoratorTest : public BehaviorFixture {};

TEST_F(DecoratorTest, ResultsAndRepeats) {
    using S = TaskStatus;
    // The child's results advance by one with each finished run. With "Success", "Failure" and
    // endOnFailure, the repeater therefore stops at its second run, although count is 5.
    // UntilFailure reports Success once its child has failed.
    const std::vector<DecoratorCase> cases = {
        {"inverter turns success into failure", Parent("Inverter", {Act("A")}), {S::Failure}, 1},
        {"inverter turns failure into success",
         Parent("Inverter", {Act("A", "\"Failure\"")}),
         {S::Success},
         1},
        {"inverter passes running on",
         Parent("Inverter", {Act("A", "\"Success\"", 1)}),
         {S::Running, S::Failure},
         1},
        {"return success", Parent("ReturnSuccess", {Act("A", "\"Failure\"")}), {S::Success}, 1},
        {"return failure", Parent("ReturnFailure", {Act("A")}), {S::Failure}, 1},
        {"repeater runs its child count times, once per tick",
         Parent("Repeater", {Act("A")}, "\"count\": 3"),
         {S::Running, S::Running, S::Success},
         3},
        {"repeater ends with the last run's result",
         Parent("Repeater", {Act("A", "\"Failure\", \"Success\", \"Failure\"")}, "\"count\": 3"),
         {S::Running, S::Running, S::Failure},
         3},
        {"repeater ends on failure when asked",
         Parent("Repeater", {Act("A", "\"Success\", \"Failure\"")}, "\"count\": 5, \"endOnFailure\": true"),
         {S::Running, S::Failure},
         2},
        {"repeater for ever",
         Parent("Repeater", {Act("A", "\"Failure\"")}, "\"repeatForever\": true"),
         {S::Running, S::Running, S::Running, S::Running},
         4},
        {"until success",
         Parent("UntilSuccess", {Act("A", "\"Failure\", \"Failure\", \"Success\"")}),
         {S::Running, S::Running, S::Success},
         3},
        {"until failure",
         Parent("UntilFailure", {Act("A", "\"Success\", \"Failure\"")}),
         {S::Running, S::Success},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeLog::Reset();
        BehaviorTree* tree = MakeTree(c.tree);
        // The list of statuses also sets the number of ticks. Cases that finish stop at the final
        // status, before the tree could start over and add runs.
        for (size_t t = 0; t < c.statuses.size(); ++t) {
            SCOPED_TRACE("tick " + std::to_string(t + 1));
            tree->Tick();
            EXPECT_EQ(tree->executionStatus(), c.statuses[t]);
        }
        // One run of the child per tick at most: a repeating decorator never spins within a tick.
        const auto runs = std::count(ProbeLog::events.begin(), ProbeLog::events.end(), "A+");
        EXPECT_EQ(runs, c.runs);
    }
}

}  // namespace
}  // namespace engine::testing
