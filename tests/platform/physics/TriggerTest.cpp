/*
 * Checks when trigger callbacks are raised, in which order and on which side of a pair. TriggerLog
 * components write the callbacks of their objects into the shared list g_events, and Step empties
 * that list, runs one fixed step and returns what was noted. A test therefore makes a change,
 * calls Step and compares the texts in order. Events raised by the change itself, outside a step,
 * have to be read from g_events before the next Step, which would wipe them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;
// One list for all logs, so the order of callbacks between different objects can be compared too.
Events g_events;

// Notes every trigger callback as "<object>.<Enter|Stay|Exit>(<other object>)"; optional reactions.
class TriggerLog : public Component {
public:
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        // Noted before the reaction runs, so an exit that the reaction sets off comes after its
        // enter in the list.
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider& other) { g_events.push_back(name() + "." + what + "(" + other.name() + ")"); }
};

class TriggerTest : public testing::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The list outlives a test, so what an earlier one left behind is dropped here.
        g_events.clear();
    }
    // Events raised by the next fixed step.
    Events Step() {
        g_events.clear();
        FixedSteps(1);
        return g_events;
    }
    template <typename C>
    static C* Logged(C* collider) {
        // Callbacks go to the object's components, so the log sits beside the collider. An object
        // without a log still takes part in pairs, but its side leaves no note.
        collider->gameObject()->template AddComponent<TriggerLog>();
        return collider;
    }
};

TEST_F(TriggerTest, EnterStayAndExitFollowTheOverlapStepByStep) {
    struct Case {
        const char* what;
        std::vector<Vector3> ballPositions;  // one per step; the trigger box spans -1..1
        std::vector<Events> expected;
    };
    const Events none;
    const Events enter{"T.Enter(Ball)", "Ball.Enter(T)"};
    const Events stay{"T.Stay(Ball)", "Ball.Stay(T)"};
    const Events exit{"T.Exit(Ball)", "Ball.Exit(T)"};
    // The ball's radius is 0.5 and the trigger's face is at 1, so a centre at 1.5 touches and 1.51
    // does not. At 1.3 on all three axes the gap to the corner is 0.3 * sqrt(3) = 0.52, just too
    // wide. The last case shows that overlap is judged where things stand at the step, not along
    // the path between two steps.
    const Case cases[] = {
        {"in for one step, out the next", {{5, 0, 0}, {0.5f, 0, 0}, {5, 0, 0}, {5, 0, 0}}, {none, enter, exit, none}},
        {"staying raises stay on every later step", {{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}, {3, 0, 0}},
         {enter, stay, stay, exit}},
        {"out and straight back in", {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}}, {enter, exit, enter}},
        {"touching the face counts", {{1.5f, 0, 0}, {1.51f, 0, 0}}, {enter, exit}},
        {"within the bounding-box corner but clear of the box", {{1.3f, 1.3f, 1.3f}}, {none}},
        {"jumping across the trigger between steps", {{-5, 0, 0}, {5, 0, 0}}, {none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logged(Box("T", {0, 0, 0}, {2, 2, 2}, 0, true));
        SphereCollider* ball = Logged(Sphere("Ball", c.ballPositions[0], 0.5f));
        for (size_t step = 0; step < c.ballPositions.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            ball->transform()->SetPosition(c.ballPositions[step]);
            EXPECT_EQ(Step(), c.expected[step]);
        }
        // One case ends with the ball still inside, so destroying the trigger raises an exit here.
        // The next Step clears it before it can be compared. The objects must go, as the next case
        // reuses their names and places.
        DestroyImmediate(GameObject::Find("T"));
        DestroyImmediate(ball->gameObject());
    }
}

TEST_F(TriggerTest, AColliderThatGoesAwayRaisesExit) {
    struct Case {
        const char* what;
        std::function<void(SphereCollider& ball, BoxCollider& trigger)> goAway;
        Events atOnce;   // raised by the change itself
        Events next;     // raised by the next step
        Events after{};  // and by the one after that
    };
    const Events bothExit{"T.Exit(Ball)", "Ball.Exit(T)"};
    // Three outcomes are told apart. Switching off a collider, its trigger flag or the layer pair
    // leaves both objects active, so both hear the exit at the next step. A deactivated object
    // hears nothing, and the other side is told at the next step. Destruction tells the surviving
    // side at once and leaves nothing for the step. Switching off and on between steps goes
    // unseen, so the pair goes on with stay.
    const Case cases[] = {
        {"disabled collider", [](SphereCollider& b, BoxCollider&) { b.SetEnabled(false); }, {}, bothExit},
        {"disabled trigger", [](SphereCollider&, BoxCollider& t) { t.SetEnabled(false); }, {}, bothExit},
        {"trigger flag cleared", [](SphereCollider&, BoxCollider& t) { t.SetIsTrigger(false); }, {}, bothExit},
        {"deactivated object: only the other side hears it",
         [](SphereCollider& b, BoxCollider&) { b.gameObject()->SetActive(false); }, {}, {"T.Exit(Ball)"}},
        {"deactivated parent", [](SphereCollider& b, BoxCollider&) {
             b.transform()->parent()->gameObject()->SetActive(false); }, {}, {"T.Exit(Ball)"}},
        {"destroyed object", [](SphereCollider& b, BoxCollider&) { DestroyImmediate(b.gameObject()); },
         {"T.Exit(Ball)"}, {}},
        {"destroyed collider", [](SphereCollider& b, BoxCollider&) { DestroyImmediate(&b); }, {"T.Exit(Ball)"}, {}},
        {"destroyed trigger object", [](SphereCollider&, BoxCollider& t) { DestroyImmediate(t.gameObject()); },
         {"Ball.Exit(T)"}, {}},
        {"layer pair switched off", [](SphereCollider&, BoxCollider&) { Physics::IgnoreLayerCollision(0, testing::kEnemy); },
         {}, bothExit},
        {"moved away by its parent",
         [](SphereCollider& b, BoxCollider&) { b.transform()->parent()->SetPosition({0, 10, 0}); }, {}, bothExit},
        {"disabled and enabled again between steps (a teleport)",
         [](SphereCollider& b, BoxCollider&) { b.SetEnabled(false); b.SetEnabled(true); }, {},
         {"T.Stay(Ball)", "Ball.Stay(T)"}, {"T.Stay(Ball)", "Ball.Stay(T)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider* trigger = Logged(Box("T", {0, 0, 0}, {2, 2, 2}, 0, true));
        GameObject* holder = Object("Holder", {0, 0, 0}, 0);
        // The ball has a layer of its own, so the pair with the trigger's layer 0 can be switched
        // off without touching other pairs.
        SphereCollider* ball = Logged(Sphere("Ball", {0, 0, 0}, 0.5f, testing::kEnemy));
        // The holder gives the parent cases something to move or deactivate. It stands at the
        // origin like the ball, so the overlap is unchanged.
        ball->transform()->SetParent(holder->transform());
        ASSERT_EQ(Step(), (Events{"T.Enter(Ball)", "Ball.Enter(T)"}));

        // Drops the enter events, leaving just what the change raises. The check has to come
        // before Step for the same reason.
        g_events.clear();
        c.goAway(*ball, *trigger);
        EXPECT_EQ(g_events, c.atOnce);
        EXPECT_EQ(Step(), c.next);
        EXPECT_EQ(Step(), c.after);

        // The layer matrix outlasts the case, so the pair is restored each time; for the cases
        // that left it alone this changes nothing.
        Physics::IgnoreLayerCollision(0, testing::kEnemy, false);
        // Some cases have already destroyed the trigger. The ball needs no such check, as it goes
        // with its holder if it still exists.
        if (GameObject* t = GameObject::Find("T")) DestroyImmediate(t);
        DestroyImmediate(holder);
        g_events.clear();
    }
}

TEST_F(TriggerTest, MovedTriggersFindWhatTheyReachAndPairsAreExact) {
    GameObject* rig = Object("Rig", {10, 0, 0}, 0);
    BoxCollider* trigger = Logged(Box("T", {10, 0, 0}, {1, 1, 1}, 0, true));
    trigger->transform()->SetParent(rig->transform());
    Logged(Box("Crate", {0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(Step(), Events{});

    // The crate ends at x 0.5. Centred at 0.9 the trigger starts at 0.4 and overlaps; at 1.2 it
    // starts at 0.7 and is clear.
    rig->transform()->SetPosition({0.9f, 0, 0});  // the parent carries the trigger onto the crate
    EXPECT_EQ(Step(), (Events{"T.Enter(Crate)", "Crate.Enter(T)"}));
    rig->transform()->SetPosition({1.2f, 0, 0});
    EXPECT_EQ(Step(), (Events{"T.Exit(Crate)", "Crate.Exit(T)"}));
    rig->transform()->SetLocalScale({1.5f, 1, 1});  // now reaches from 0.45
    EXPECT_EQ(Step(), (Events{"T.Enter(Crate)", "Crate.Enter(T)"}));
    // The parent's scale still applies: 0.5 * 1.5 = 0.75 wide, so the trigger now starts at 1.2 -
    // 0.375 = 0.825.
    trigger->SetSize({0.5f, 1, 1});
    EXPECT_EQ(Step(), (Events{"T.Exit(Crate)", "Crate.Exit(T)"}));

    // Turned 45 degrees the trigger's corner reaches the crate; its bounding box alone would earlier.
    rig->transform()->SetLocalScale({1, 1, 1});
    trigger->SetSize({1, 1, 1});
    rig->transform()->SetPosition({1.25f, 0, 0});
    rig->transform()->SetRotation(Quat::Euler(0, 45, 0));  // reaches x 1.25 - 0.707 = 0.543, bounds too
    EXPECT_EQ(Step(), Events{});
    rig->transform()->SetPosition({1.15f, 0, 0});  // corner at 0.443 < 0.5
    EXPECT_EQ(Step(), (Events{"T.Enter(Crate)", "Crate.Enter(T)"}));
}

TEST_F(TriggerTest, PairsFollowLayersObjectsAndTriggerKinds) {
    Logged(Box("A", {0, 0, 0}, {2, 2, 2}, 0, true));
    Logged(Box("B", {0.5f, 0, 0}, {2, 2, 2}, testing::kWall, true));  // two triggers: one pair
    Logged(Box("Solid", {-0.5f, 0, 0}, {1, 1, 1}, testing::kObstacle));  // two solids never pair
    Box("Solid", {-0.5f, 0, 0}, {1, 1, 1}, testing::kObstacle);
    // Its boxes span x 2.5 to 3.5, clear of B, which ends at 1.5, so any event naming this object
    // would come from its own two colliders.
    GameObject* both = Object("Both", {3, 0, 0}, 0);  // a trigger and a solid on one object do not pair
    both->AddComponent<BoxCollider>()->SetIsTrigger(true);
    both->AddComponent<BoxCollider>();
    both->AddComponent<TriggerLog>();
    // B and the solids overlap between x -0.5 and 0, so without this they would pair.
    Physics::IgnoreLayerCollision(testing::kWall, testing::kObstacle);
    Events step = Step();
    // The order between pairs is not the point here, so the events are sorted. A meets B and both
    // solids, giving three notes on its side; B and the one logged solid add one each.
    std::sort(step.begin(), step.end());
    EXPECT_EQ(step, (Events{"A.Enter(B)", "A.Enter(Solid)", "A.Enter(Solid)", "B.Enter(A)", "Solid.Enter(A)"}))
        << "B and Solid ignore each other; the unlogged solid's own object has no log";
}

TEST_F(TriggerTest, HandlersMayDestroyOrDeactivateAnythingDuringTheCallbacks) {
    auto* trigger = Logged(Box("T", {0, 0, 0}, {2, 2, 2}, 0, true));
    Logged(Sphere("Victim", {0, 0, 0}, 0.5f));
    Logged(Sphere("Bystander", {0.5f, 0, 0}, 0.2f));
    auto* log = trigger->GetComponent<TriggerLog>();
    log->onEnter = [](Collider& other) {
        // The victim is gone before its own side is told, so it notes no enter, and its
        // destruction raises the trigger's exit at once. The bystander's pair is still delivered
        // in the same step.
        if (other.name() == "Victim") DestroyImmediate(other.gameObject());
    };
    Events first = Step();
    EXPECT_EQ(first, (Events{"T.Enter(Victim)", "T.Exit(Victim)", "T.Enter(Bystander)", "Bystander.Enter(T)"}));
    EXPECT_EQ(Step(), (Events{"T.Stay(Bystander)", "Bystander.Stay(T)"}));

    // The trigger switches itself off in the middle of its own callbacks; the pair was found, so the
    // other side still hears the enter, and later the exit.
    Logged(Sphere("Late", {-0.5f, 0, 0}, 0.2f));
    log->onEnter = [&](Collider&) { trigger->gameObject()->SetActive(false); };
    EXPECT_EQ(Step(), (Events{"T.Stay(Bystander)", "Bystander.Stay(T)", "T.Enter(Late)", "Late.Enter(T)"}));
    EXPECT_EQ(Step(), (Events{"Bystander.Exit(T)", "Late.Exit(T)"})) << "an inactive object hears nothing";

    // A handler that destroys the trigger itself: the side that never heard the enter hears no exit.
    trigger->gameObject()->SetActive(true);
    // Switched on again, the trigger overlaps both the bystander and the late ball. Destroying it
    // in the first callback drops the rest, including the other half of that same pair, unlike the
    // deactivation above.
    log->onEnter = [&](Collider&) { DestroyImmediate(trigger->gameObject()); };
    EXPECT_EQ(Step(), (Events{"T.Enter(Bystander)"}));
    EXPECT_EQ(GameObject::Find("T"), nullptr);
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerTest, ControllersRaiseTriggersAsTheyWalkThrough) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // Starts at y 0.05, above the ground's top at 0. If they touched, the logged spikes would note
    // the ground as well.
    auto* spikes = Logged(Box("Spikes", {2, 0.3f, 0}, {1, 0.5f, 1}, 12, true));  // clear of the ground
    CharacterController* hero = Controller("Hero", {0, 0, 0}, testing::kPlayer, 0.4f, 1.6f);
    hero->gameObject()->AddComponent<TriggerLog>();
    std::vector<Events> phases;  // the distinct runs of per-step events
    for (int i = 0; i < 40; ++i) {
        // The small downward part holds the hero against the ground. Along x, 40 moves of 0.1 make
        // 4 units, with the overlap running from about x 1.1 to 2.9, given the radius of 0.4.
        hero->Move({0.1f, -0.01f, 0});
        Events step = Step();
        // Equal neighbours collapse into one entry and empty steps are skipped, so the result
        // doesn't depend on how many steps the stay lasts. Entering a second time would still show
        // up as a further phase.
        if (!step.empty() && (phases.empty() || phases.back() != step)) phases.push_back(step);
    }
    EXPECT_EQ(phases, (std::vector<Events>{{"Spikes.Enter(Hero)", "Hero.Enter(Spikes)"},
                                           {"Spikes.Stay(Hero)", "Hero.Stay(Spikes)"},
                                           {"Spikes.Exit(Hero)", "Hero.Exit(Spikes)"}}));
    EXPECT_GT(hero->transform()->position().x, 3.5f) << "triggers do not block";

    // A walking type that ignores spikes gets no callbacks.
    Physics::IgnoreLayerCollision(testing::kPlayer, 12);
    // Placed in the middle of the spikes, where an enter would be due if the layers still met.
    hero->transform()->SetPosition({2, 0, 0});
    EXPECT_EQ(Step(), Events{});
    // Still a trigger, so the silence comes from the layer pair.
    EXPECT_TRUE(spikes->isTrigger());
}

}  // namespace
}  // namespace engine
