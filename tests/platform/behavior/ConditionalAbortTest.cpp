/*
 * Checks when a composite's abortType makes the tree ask a condition again and interrupt a running
 * task. Each case builds one tree and plays a list of steps on it: set some flags, tick once,
 * compare the log. Since the probe conditions log "c?" whenever they are asked, the log shows both
 * whether a condition was watched and which branch ran afterwards.
 */
#include "BehaviorTestSupport.h"

namespace engine::testing {
namespace {

struct Step {
    // Flags not named keep their value from earlier steps, so {} ticks with nothing changed. A
    // flag never set reads as false.
    std::map<std::string, bool> flags;  // set before the tick
    std::string log;
};
struct AbortCase {
    const char* name;
    std::string tree;
    std::vector<Step> steps;
};

// A sequence that reaches its action only while the condition holds; abortType decides when the
// condition is asked again after that.
std::string Guarded(const std::string& abortType, const std::string& condition, const std::string& action) {
    return Parent("Sequence", {condition, action}, "\"abortType\": \"" + abortType + "\"");
}

class ConditionalAbortTest : public BehaviorFixture {};

TEST_F(ConditionalAbortTest, ConditionsAreReevaluatedForTheirAbortKind) {
    // Both actions run until interrupted, so the tree never finishes and a change of branch can
    // come only from an abort.
    auto attackOrWander = [](const std::string& abortType) {
        return Parent("Selector", {Guarded(abortType, Cond("c"), Busy("Attack")), Busy("Wander")});
    };
    // An abort asks the condition twice in one tick. In "c? Wander! Wander- c? Attack+ Attack" the
    // first "c?" is the re-evaluation that interrupts Wander, and the second is the sequence
    // running from its condition. In the case of an earlier run, Wander's finish in tick 2 ends
    // the run; in tick 3 "g" fails before "c" is reached, so turning "c" true in tick 4 interrupts
    // nothing.
    const std::vector<AbortCase> cases = {
        {"lower priority: a higher condition turning true interrupts the branch below",
         attackOrWander("LowerPriority"),
         {{{{"c", false}}, "c? Wander+ Wander"},
          {{}, "c? Wander"},
          {{{"c", true}}, "c? Wander! Wander- c? Attack+ Attack"},
          {{{"c", false}}, "Attack"}}},
        {"none: nothing is re-evaluated",
         attackOrWander("None"),
         {{{{"c", false}}, "c? Wander+ Wander"}, {{{"c", true}}, "Wander"}}},
        {"self: the condition turning false interrupts its own composite",
         attackOrWander("Self"),
         {{{{"c", true}}, "c? Attack+ Attack"},
          {{}, "c? Attack"},
          {{{"c", false}}, "c? Attack! Attack- c? Wander+ Wander"},
          {{{"c", true}}, "Wander"}}},
        {"both: each way",
         attackOrWander("Both"),
         {{{{"c", false}}, "c? Wander+ Wander"},
          {{{"c", true}}, "c? Wander! Wander- c? Attack+ Attack"},
          {{{"c", false}}, "c? Attack! Attack- c? Wander+ Wander"}}},
        {"an inverted condition is watched through its inverter",
         Parent("Selector",
                {Guarded("LowerPriority", Parent("Inverter", {Cond("c")}), Busy("Attack")), Busy("Wander")}),
         {{{{"c", true}}, "c? Wander+ Wander"}, {{{"c", false}}, "c? Wander! Wander- c? Attack+ Attack"}}},
        {"self abort goes back to the condition, not to the actions before it",
         Parent("Selector",
                {Parent("Sequence", {Act("Prep"), Cond("c"), Busy("Attack")}, "\"abortType\": \"Self\""),
                 Busy("Wander")}),
         {{{{"c", true}}, "Prep+ Prep Prep- c? Attack+ Attack"},
          {{{"c", false}}, "c? Attack! Attack- c? Wander+ Wander"}}},
        {"lower priority reaches a running branch further down",
         Parent("Selector", {Guarded("LowerPriority", Cond("c"), Busy("Attack")),
                             Parent("Sequence", {Cond("d"), Busy("Chase")}), Busy("Wander")}),
         {{{{"c", false}, {"d", true}}, "c? d? Chase+ Chase"},
          {{{"c", true}}, "c? Chase! Chase- c? Attack+ Attack"}}},
        {"lower priority reaches across levels once the inner parent has finished",
         Parent("Selector", {Parent("Selector", {Guarded("LowerPriority", Cond("c"), Busy("Attack")),
                                                 Act("X", "\"Failure\"")}),
                             Busy("Wander")}),
         {{{{"c", false}}, "c? X+ X X- Wander+ Wander"},
          {{{"c", true}}, "c? Wander! Wander- c? Attack+ Attack"}}},
        {"a condition from an earlier run of the tree is not watched",
         Parent("Selector",
                {Parent("Sequence", {Cond("g"), Guarded("LowerPriority", Cond("c"), Busy("Attack"))}),
                 Act("Wander", "\"Success\"", 1)}),
         {{{{"g", true}, {"c", false}}, "g? c? Wander+ Wander"},
          {{}, "c? Wander Wander-"},
          {{{"g", false}}, "g? Wander+ Wander"},
          {{{"c", true}}, "Wander Wander-"}}},
        {"a parallel aborting itself fails when its condition fails",
         Parent("Parallel", {Cond("c"), Busy("Attack")}, "\"abortType\": \"Self\""),
         {{{{"c", true}}, "c? Attack+ Attack"}, {{{"c", false}}, "c? Attack! Attack- c?"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the flags, so a case does not inherit answers from the one before.
        ProbeLog::Reset();
        BehaviorTree* tree = MakeTree(c.tree);
        for (size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("tick " + std::to_string(s + 1));
            for (const auto& [flag, value] : c.steps[s].flags) ProbeLog::flags[flag] = value;
            tree->Tick();
            // Taking the log empties it, so each step is compared with the events of its own tick.
            EXPECT_EQ(ProbeLog::Take(), c.steps[s].log);
        }
    }
}

}  // namespace
}  // namespace engine::testing
