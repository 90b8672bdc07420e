/*
 * Checks in which order composite tasks run their children and what status they pass up. The first
 * test is a table: each case builds one tree and ticks it by hand, comparing the events and the
 * root's status after each tick, so state carries over from one tick to the next. The second test
 * covers the random selector, whose order is read back from the log and must repeat for the same
 * seed.
 */
#include <set>

#include "BehaviorTestSupport.h"
#include "platform/core/Random.h"

namespace engine::testing {
namespace {

struct Tick {
    std::string log;
    TaskStatus status;
};
struct CompositeCase {
    const char* name;
    std::string tree;
    std::vector<Tick> ticks;
};

class CompositeTest : public BehaviorFixture {};

TEST_F(CompositeTest, ChildOrderAndStatuses) {
    using S = TaskStatus;
    // A child with runningTicks 1 answers Running at its first update and its result at the
    // second. In "parallel ticks every child", B finishes in the first tick and is not updated
    // again, so the second logs just "A A-". When a parallel fails, the failing child ends first
    // and the running one is then ended with a plain "-", without the "!" of a conditional abort.
    const std::vector<CompositeCase> cases = {
        {"sequence runs every child in order",
         Parent("Sequence", {Act("A"), Act("B")}),
         {{"A+ A A- B+ B B-", S::Success}}},
        {"sequence stops at the first failure",
         Parent("Sequence", {Act("A", "\"Failure\""), Act("B")}),
         {{"A+ A A-", S::Failure}}},
        {"sequence waits for a running child",
         Parent("Sequence", {Act("A", "\"Success\"", 1), Act("B")}),
         {{"A+ A", S::Running}, {"A A- B+ B B-", S::Success}}},
        {"selector stops at the first success",
         Parent("Selector", {Act("A", "\"Failure\""), Act("B"), Act("C")}),
         {{"A+ A A- B+ B B-", S::Success}}},
        {"selector fails when every child fails",
         Parent("Selector", {Act("A", "\"Failure\""), Act("B", "\"Failure\"")}),
         {{"A+ A A- B+ B B-", S::Failure}}},
        {"selector waits for a running child before the next",
         Parent("Selector", {Act("A", "\"Failure\"", 1), Act("B")}),
         {{"A+ A", S::Running}, {"A A- B+ B B-", S::Success}}},
        {"parallel ticks every child and succeeds when all have",
         Parent("Parallel", {Act("A", "\"Success\"", 1), Act("B")}),
         {{"A+ A B+ B B-", S::Running}, {"A A-", S::Success}}},
        {"parallel fails at a failure and ends the others",
         Parent("Parallel", {Busy("A"), Act("B", "\"Failure\"", 1)}),
         {{"A+ A B+ B", S::Running}, {"A B B- A-", S::Failure}}},
        {"a finished tree starts again from its root",
         Parent("Sequence", {Act("A")}),
         {{"A+ A A-", S::Success}, {"A+ A A-", S::Success}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeLog::Reset();
        BehaviorTree* tree = MakeTree(c.tree);
        for (size_t t = 0; t < c.ticks.size(); ++t) {
            SCOPED_TRACE("tick " + std::to_string(t + 1));
            // Ticked by hand with no frames run, so trees of earlier cases stay still and need no
            // deactivating.
            tree->Tick();
            EXPECT_EQ(ProbeLog::Take(), c.ticks[t].log);
            EXPECT_EQ(tree->executionStatus(), c.ticks[t].status);
        }
    }
}

// The order of each run, as the updates of children that all fail.
std::vector<std::string> RandomOrders(BehaviorTree* tree, int runs) {
    std::vector<std::string> orders;
    for (int i = 0; i < runs; ++i) {
        // One tick is a whole run, since none of the children answers Running.
        tree->Tick();
        std::string order;
        for (const auto& event : ProbeLog::events) {
            // Keeps bare updates and drops "A+" and "A-", so "C+ C C- A+ A A-" becomes "CA". This
            // works only for children with one-letter names.
            if (event.size() == 1) order += event;
        }
        ProbeLog::events.clear();
        orders.push_back(order);
    }
    return orders;
}

TEST_F(CompositeTest, RandomSelectorTriesEveryChildInASeededOrder) {
    const std::string failing = Parent("RandomSelector", {Act("A", "\"Failure\""), Act("B", "\"Failure\""),
                                                          Act("C", "\"Failure\""), Act("D", "\"Failure\"")});
    // Seeded before the tree is made, so random numbers drawn while building or running it repeat
    // alike.
    Random::InitState(7);
    auto first = RandomOrders(MakeTree(failing), 12);
    Random::InitState(7);
    auto again = RandomOrders(MakeTree(failing), 12);
    EXPECT_EQ(first, again);
    std::set<std::string> distinct(first.begin(), first.end());
    // Four children have 24 possible orders; more than three in twelve runs shows that the order
    // is not drawn once and kept.
    EXPECT_GT(distinct.size(), 3u);
    for (const auto& order : first) EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), 4u) << order;

    // It stops at the first child that succeeds, wherever that falls in the order.
    BehaviorTree* tree =
        MakeTree(Parent("RandomSelector", {Act("A", "\"Failure\""), Act("B"), Act("C", "\"Failure\"")}));
    for (const auto& order : RandomOrders(tree, 12)) {
        // B is the one child that succeeds, so orders such as "B", "CB" or "ACB" all end with it.
        EXPECT_EQ(order.back(), 'B') << order;
        EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
    }
}

}  // namespace
}  // namespace engine::testing
