/*
 * Drives animators step by step and checks their state changes, events, curves, speeds and
 * pooling. Most tests build a controller from inline JSON with the small helpers below, attach it
 * to a new object and call Advance with chosen times, so no real clock is involved. Animation
 * events reach probe components, which append text to one shared list that the tests compare or
 * count. The tests on paused time and on pooled objects instead load fixture content and let the
 * engine run for some seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/pool/Pools.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Shared by all probes in the file, so the order of calls across components and layers shows in
// one list. It must be cleared before each test, or old events would be counted again.
std::vector<std::string> g_events;

// Notes every animation event it receives.
class EventProbe : public Component {
public:
    // Virtual, so that a derived probe can show which version an event reaches.
    virtual void OnMark() { g_events.push_back("Mark"); }
    void OnNamed(const std::string& name) { g_events.push_back("Named:" + name); }
    // Cut to four characters, as to_string writes six decimals: 0.25 becomes "0.250000" and then
    // "0.25".
    void OnAmount(float amount) { g_events.push_back("Amount:" + std::to_string(amount).substr(0, 4)); }
    void OnCount(int count) { g_events.push_back("Count:" + std::to_string(count)); }
};
HM_REGISTER(EventProbe);
HM_ANIMATION_EVENT(EventProbe, OnMark);
HM_ANIMATION_EVENT(EventProbe, OnNamed);
HM_ANIMATION_EVENT(EventProbe, OnAmount);
HM_ANIMATION_EVENT(EventProbe, OnCount);

// Overrides one handler and inherits the others. OnMark is registered for the base and for this
// class as well, which makes it possible to see whether one event calls it twice.
class DerivedProbe : public EventProbe {
public:
    void OnMark() override { g_events.push_back("DerivedMark"); }
};
HM_REGISTER_DERIVED(DerivedProbe, EventProbe);
HM_ANIMATION_EVENT(DerivedProbe, OnMark);

// A value for curves to drive.
class Glow : public Component {
public:
    // Starts at a value the curves in these tests never produce, so a field that was never driven
    // stands out.
    float value = -1.0f;
    std::string label;
    static void DescribeFields(FieldTable<Glow>& fields) {
        fields.Field("value", &Glow::value).Field("label", &Glow::label);
    }
};
HM_REGISTER(Glow);

// Returns its pooled object when its animation ends.
class SelfDespawner : public Component {
public:
    // Counts before despawning and returns the object from inside its own animation event, so the
    // animator has to cope with its object leaving the game in the middle of an update.
    void OnAnimationEnd() {
        ++ends;
        Pools::Despawn(gameObject());
    }
    int ends = 0;
};
HM_REGISTER(SelfDespawner);
HM_ANIMATION_EVENT(SelfDespawner, OnAnimationEnd);

json State(const std::string& name, float length, bool loop, json events = json::array()) {
    return {{"name", name}, {"length", length}, {"loop", loop}, {"events", std::move(events)}};
}
json Event(float time, const std::string& function) {
    return {{"time", time}, {"function", function}};
}
// The threshold matters only for number tests such as Greater; a flag test such as If leaves it at
// zero.
json Condition(const std::string& parameter, const std::string& mode, float threshold = 0.0f) {
    return {{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
}

class AnimatorTest : public testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("poolanim"); }
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
    }

    // An animator on a new object (with an EventProbe) playing a controller made from `document`.
    Animator* Make(const json& document) {
        // The animator gets a plain pointer, so the fixture keeps the controller alive. Unique
        // pointers keep its address stable when a test makes several animators and the vector
        // grows.
        _controllers.push_back(AnimatorController::FromJson(document, "inline.json"));
        GameObject* object = GameObject::Create("Animated");
        object->AddComponent<EventProbe>();
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(_controllers.back().get());
        return animator;
    }
    // Names no default state, so the first state in the list is the one that starts playing. Tests
    // put their starting state first for this reason.
    static json Controller(json parameters, json states, json transitions = json::array()) {
        return {
            {"type", "AnimatorController"},
            {"parameters", std::move(parameters)},
            {"layers",
             {{{"name", "Base"}, {"states", std::move(states)}, {"transitions", std::move(transitions)}}}}};
    }
    static int Count(const std::string& event) {
        return static_cast<int>(std::count(g_events.begin(), g_events.end(), event));
    }

    std::vector<std::unique_ptr<AnimatorController>> _controllers;
};

TEST_F(AnimatorTest, EventFiresOncePerPassThroughItsTime) {
    struct Case {
        const char* what;
        bool loop;
        float time;
        std::vector<float> steps;
        int expected;
    };
    // 192 frames of 1/60 s make the same 3.2 s as the single long step, so both cases must count
    // the same three events.
    std::vector<float> frames(192, 1.0f / 60.0f);  // 3.2 s
    // Each clip lasts one second. A looping event at 0.5 is passed at 0.5, 1.5 and 2.5 within 3.2
    // s, so three times. At the start of the loop it fires at 0, 1 and 2 within 2.5 s; at the end
    // only at 1 and 2. Steps that land exactly on an event must fire it once, not once for each
    // side of the boundary.
    const std::vector<Case> cases = {
        {"one long step through a clip", false, 0.5f, {5.0f}, 1},
        {"one step over three loops", true, 0.5f, {3.2f}, 3},
        {"frames over three loops", true, 0.5f, frames, 3},
        {"not before its time", true, 0.5f, {0.49f}, 0},
        {"at the start of every loop", true, 0.0f, {2.5f}, 3},
        {"at the start, with no time passing", false, 0.0f, {0.0f, 0.0f}, 1},
        {"at the end, steps landing on it", false, 1.0f, {0.5f, 0.5f, 0.5f}, 1},
        {"at the end of every loop", true, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Animators of earlier cases stay in the scene, but only the new one is advanced by hand,
        // so the count belongs to this case.
        g_events.clear();
        Animator* animator =
            Make(Controller(json::array(), {State("S", 1.0f, c.loop, {Event(c.time, "OnMark")})}));
        for (float step : c.steps) animator->Advance(step);
        EXPECT_EQ(Count("Mark"), c.expected);
    }
}

TEST_F(AnimatorTest, LeavingAStateSkipsItsLaterEventsAndExitTimeLandsOnTheEventThere) {
    Animator* animator = Make(Controller(
        {{{"name", "Cancel"}, {"type", "Trigger"}}},
        {State("Attack", 1.0f, false, {Event(0.8f, "OnMark")}), State("Idle", 1.0f, true),
         State("Windup", 1.0f, false,
               {Event(0.6f, "OnMark"), {{"time", 0.5}, {"function", "OnNamed"}, {"string", "exit"}}}),
         State("Strike", 1.0f, false, {{{"time", 0}, {"function", "OnCount"}, {"int", 7}}})},
        {{{"from", "Attack"}, {"to", "Idle"}, {"conditions", {Condition("Cancel", "If")}}},
         {{"from", "Windup"}, {"to", "Strike"}, {"hasExitTime", true}, {"exitTime", 0.5}}}));
    animator->Advance(0.5f);
    // At 0.5 the attack has not reached its event at 0.8. The step of one second would pass it,
    // but the trigger is taken before the old state plays on.
    animator->SetTrigger("Cancel");
    animator->Advance(1.0f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(Count("Mark"), 0);

    animator->Play("Windup");
    animator->Advance(2.0f);  // one frame: exit at 0.5, then 1.5 s into Strike
    // The event at 0.5 sits right on the exit time and still fires, the one at 0.6 is never
    // reached, and Strike's event at its start comes next. Of the 2 seconds, 0.5 went to Windup,
    // which leaves 1.5 for Strike.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Named:exit", "Count:7"}));
    EXPECT_TRUE(animator->IsInState("Strike"));
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 1.5f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionThatTakesIt) {
    json document =
        Controller({{{"name", "Hurt"}, {"type", "Trigger"}}},
                   {State("Idle", 1.0f, true), State("Hurt", 1.0f, false), State("Hurt Again", 1.0f, false)},
                   {{{"from", "Idle"}, {"to", "Hurt"}, {"conditions", {Condition("Hurt", "If")}}},
                    {{"from", "Hurt"}, {"to", "Hurt Again"}, {"conditions", {Condition("Hurt", "If")}}}});
    // The second layer listens to the same trigger, so the test can tell which layer takes it.
    document["layers"].push_back(
        {{"name", "Upper"},
         {"states", {State("Rest", 1.0f, true), State("Flinch", 1.0f, false)}},
         {"transitions", {{{"from", "Rest"}, {"to", "Flinch"}, {"conditions", {Condition("Hurt", "If")}}}}}});
    Animator* animator = Make(document);

    animator->SetTrigger("Hurt");
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Hurt"));     // not on to "Hurt Again" with the same trigger
    EXPECT_TRUE(animator->IsInState("Rest", 1));  // nor taken by the other layer
    EXPECT_FALSE(animator->GetBool("Hurt"));
    // With the trigger used up, a further step must not carry the first layer on either.
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Hurt"));

    animator->SetTrigger("Hurt");
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Hurt Again"));
    EXPECT_TRUE(animator->IsInState("Rest", 1));

    animator->SetTrigger("Hurt");  // layer 0 has no transition left to take it; layer 1 has
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Flinch", 1));

    // With no transition to take it, a trigger waits.
    animator->SetTrigger("Hurt");
    // Layer 0 rests in "Hurt Again" and layer 1 in "Flinch", and neither has a way out, so the
    // trigger stays set until it is reset by hand.
    animator->Advance(1.0f);
    EXPECT_TRUE(animator->GetBool("Hurt"));
    animator->ResetTrigger("Hurt");
    EXPECT_FALSE(animator->GetBool("Hurt"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButDoNotReenterTheirOwn) {
    // Only the Hit transition allows going to itself. Death is a bool that stays true, so without
    // that difference the Dead state would be entered again on every step.
    Animator* animator = Make(Controller(
        {{{"name", "Death"}, {"type", "Bool"}},
         {{"name", "Hit"}, {"type", "Trigger"}},
         {{"name", "Speed"}, {"type", "Float"}}},
        {State("Idle", 1.0f, true), State("Walk", 1.0f, true),
         State("Dead", 1.0f, false, {Event(0.0f, "OnMark")}), State("Hit", 1.0f, false)},
        {{{"from", "Any State"}, {"to", "Dead"}, {"conditions", {Condition("Death", "If")}}},
         {{"from", "Any State"},
          {"to", "Hit"},
          {"conditions", {Condition("Hit", "If")}},
          {"canTransitionToSelf", true}},
         {{"from", "Idle"}, {"to", "Walk"}, {"conditions", {Condition("Speed", "Greater", 0.1f)}}}}));

    animator->SetTrigger("Hit");
    animator->Advance(0.1f);
    animator->Advance(0.3f);
    EXPECT_TRUE(animator->IsInState("Hit"));
    animator->SetTrigger("Hit");  // to itself again: starts over
    animator->Advance(0.1f);
    // Before the second trigger the state stood at 0.4; going on would give 0.5, while a restart
    // gives 0.1.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.1f, 1e-5f);

    animator->Play("Idle");
    animator->SetFloat("Speed", 1.0f);
    animator->SetBool("Death", true);  // Any State comes before the state's own transitions
    // Dead has an event at its very start, so the single mark below proves it was entered just
    // once in 30 steps.
    for (int i = 0; i < 30; ++i) animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Dead"));
    EXPECT_EQ(Count("Mark"), 1);
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
    auto* clock = Resources::Load<AnimatorController>("Animators/Clock");
    ASSERT_NE(clock, nullptr);
    auto make = [clock](Animator::UpdateMode mode) {
        GameObject* object = GameObject::Create("Clock");
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(clock);
        animator->SetUpdateMode(mode);
        return animator;
    };
    Animator* scaled = make(Animator::UpdateMode::Normal);
    Animator* unscaled = make(Animator::UpdateMode::UnscaledTime);
    // Only the unscaled clock gets a probe, so a mark can come from no other animator.
    unscaled->gameObject()->AddComponent<EventProbe>();

    Time::timeScale = 0.0f;
    // Engine time stands still here, yet the unscaled animator moves on by 1.25 s. The tolerance
    // of 0.02 leaves room for whole frames.
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(scaled->GetCurrentNormalizedTime(), 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentNormalizedTime(), 1.25f, 0.02f);
    EXPECT_EQ(Count("Mark"), 1);

    Time::timeScale = 1.0f;
    Seconds(0.5f);
    // Normal mode starts from 0 and sees only the half second after the pause, none of the paused
    // time.
    EXPECT_NEAR(scaled->GetCurrentNormalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, CurvesDriveFloatFieldsAndBlendDuringTransitions) {
    // Key times are parts of the state's length, not seconds. This state lasts 2 s, so after 0.5 s
    // it stands at a quarter, and a curve from 0 to 2 gives 0.5.
    json curveState = State("Fade", 2.0f, false);
    curveState["curves"] = {{{"field", "Glow.value"}, {"keys", {{0, 0}, {1, 2}}}},
                            {{"path", "Model"}, {"field", "Glow.value"}, {"keys", {{0, 5}, {1, 5}}}}};
    json low = State("Low", 1.0f, true);
    low["curves"] = {{{"field", "Glow.value"}, {"keys", {{0, 0}, {1, 0}}}}};
    json high = State("High", 1.0f, true);
    high["curves"] = {{{"field", "Glow.value"}, {"keys", {{0, 1}, {1, 1}}}}};
    json swipe = State("Swipe", 1.0f, false);
    // The parameter takes the place of the clock and is read as normalized time.
    swipe["timeParameter"] = "NormalizedTime";
    swipe["curves"] = {{{"field", "Glow.value"}, {"keys", {{0, 0}, {1, 10}}}}};
    Animator* animator = Make(Controller(
        {{{"name", "Go"}, {"type", "Trigger"}}, {{"name", "NormalizedTime"}, {"type", "Float"}}},
        {curveState, low, high, swipe},
        {{{"from", "Low"}, {"to", "High"}, {"conditions", {Condition("Go", "If")}}, {"duration", 0.5}}}));
    // The driven components are added after the controller was set, so their fields have to be
    // found later than SetController. The "Model" path leads to the child of that name.
    auto* glow = animator->gameObject()->AddComponent<Glow>();
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(animator->transform());
    auto* modelGlow = model->AddComponent<Glow>();

    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(glow->value, 0.5f);
    EXPECT_FLOAT_EQ(modelGlow->value, 5.0f);
    animator->Advance(10.0f);
    EXPECT_FLOAT_EQ(glow->value, 2.0f);  // held at the end

    animator->Play("Low");
    animator->SetTrigger("Go");
    // Halfway through a transition of 0.5 s, Low's 0 and High's 1 mix equally to 0.5. Until it
    // ends, Low remains the current state and High the next.
    animator->Advance(0.25f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Low");
    EXPECT_EQ(animator->GetNextStateName(), "High");
    EXPECT_FLOAT_EQ(glow->value, 0.5f);
    animator->Advance(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "High");
    EXPECT_FLOAT_EQ(glow->value, 1.0f);

    // A state whose time a parameter sets follows it, not the clock.
    animator->Play("Swipe");
    animator->SetFloat("NormalizedTime", 0.3f);
    // Five seconds make no difference: 0.3 on a curve from 0 to 10 gives 3.
    animator->Advance(5.0f);
    EXPECT_FLOAT_EQ(glow->value, 3.0f);
    animator->SetFloat("NormalizedTime", 0.1f);
    // Even a step of no time picks up the changed parameter and writes the curve's value.
    animator->Advance(0.0f);
    EXPECT_FLOAT_EQ(glow->value, 1.0f);
}

TEST_F(AnimatorTest, EventsPassTheirArgumentToEachReceiverOnTheObjectOnce) {
    Animator* animator = Make(Controller(
        json::array(), {State("S", 1.0f, true,
                              {Event(0.0f, "OnMark"),
                               {{"time", 0.1}, {"function", "OnNamed"}, {"string", "Weapon_MushroomHat"}},
                               {{"time", 0.2}, {"function", "OnAmount"}, {"float", 0.25}},
                               {{"time", 0.3}, {"function", "OnCount"}, {"int", 3}},
                               Event(0.4f, "OnNobody")})}));
    // The object now has two receivers. The derived probe inherits the handlers registered for its
    // base, so each later event arrives twice in all, once per component, in the order the
    // components were added.
    animator->gameObject()->AddComponent<DerivedProbe>();
    GameObject* child = GameObject::Create("Child");
    child->AddComponent<EventProbe>();  // not on the animator's object: not called
    child->transform()->SetParent(animator->transform());

    animator->Advance(0.5f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Mark", "DerivedMark", "Named:Weapon_MushroomHat",
                                                  "Named:Weapon_MushroomHat", "Amount:0.25", "Amount:0.25",
                                                  "Count:3", "Count:3"}));
    // Passes the unreceived event at 0.4 several more times, so a warning for every pass would
    // show in the count.
    animator->Advance(3.0f);
    int warnings = 0;
    for (const auto& entry : log().Entries()) {
        if (entry.message.find("'OnNobody'") != std::string::npos &&
            entry.message.find("no receiver") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);  // told once, not every pass
}

TEST_F(AnimatorTest, SpeedsScaleTimeAndPlayStartsWhereAsked) {
    json state = State("Fire", 1.0f, false, {Event(0.5f, "OnMark")});
    state["speed"] = 2.0f;
    state["speedParameter"] = "FireSpeed";
    Animator* animator =
        Make(Controller({{{"name", "FireSpeed"}, {"type", "Float"}, {"default", 1}}}, {state}));
    animator->SetSpeed(0.5f);
    animator->SetFloat("FireSpeed", 2.0f);
    // The animator's 0.5, the state's 2 and the parameter's 2 multiply to 2, so 0.25 s moves the
    // clip by 0.5 and right onto its event.
    animator->Advance(0.25f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-5f);
    EXPECT_EQ(Count("Mark"), 1);

    animator->Play("Fire", 0, 0.5f);  // an event right at the start time fires
    animator->Advance(0.0f);
    EXPECT_EQ(Count("Mark"), 2);

    // Two writes to the same unknown name give one warning, and the write of the wrong type gives
    // the other.
    animator->SetFloat("Missing", 1.0f);
    animator->SetFloat("Missing", 2.0f);
    animator->SetBool("FireSpeed", true);  // wrong type: ignored
    EXPECT_FLOAT_EQ(animator->GetFloat("FireSpeed"), 2.0f);
    EXPECT_EQ(log().CountOf(LogLevel::Warning), 2);
}

// The reused object must behave like a new one. Leftover state, parameters or clip time from the
// first life would show in the checks after the second spawn.
TEST_F(AnimatorTest, PooledObjectReturnedByItsAnimationStartsOverWhenSpawnedAgain) {
    const auto* text = Resources::Load<Prefab>("Prefabs/Text");
    GameObject* object = Pools::Spawn(text, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    auto* animator = object->GetComponent<Animator>();
    auto* despawner = object->GetComponent<SelfDespawner>();
    // A parameter changed from its default, so the second spawn can show that defaults come back.
    animator->SetBool("Critical", true);
    Seconds(0.3f);
    EXPECT_TRUE(animator->IsInState("Rise Critical"));
    Seconds(0.3f);
    // The end event despawned the object once, some time within the 0.6 s since the spawn.
    EXPECT_EQ(despawner->ends, 1);
    EXPECT_FALSE(Pools::IsSpawned(object));

    // The pool has to hand out the very same object, otherwise the pointers taken above would say
    // nothing about reuse.
    ASSERT_EQ(Pools::Spawn(text, {0, 0, 0}, Quaternion(1, 0, 0, 0)), object);
    EXPECT_TRUE(animator->IsInState("Rise"));
    EXPECT_FALSE(animator->GetBool("Critical"));
    Seconds(0.25f);
    EXPECT_NEAR(object->GetComponent<Glow>()->value, 1.0f, 0.05f);
    Seconds(0.3f);
    EXPECT_EQ(despawner->ends, 2);
    EXPECT_FALSE(Pools::IsSpawned(object));
    // Once back in the pool, the animation must not run on and report a third end.
    Seconds(1.0f);
    EXPECT_EQ(despawner->ends, 2);
}

}  // namespace
}  // namespace engine
