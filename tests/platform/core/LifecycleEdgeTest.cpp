/*
 * Drives objects, components, routines and scene loads through changes made from inside their own
 * hooks, where the engine is already in the middle of an operation. A probe component logs every
 * hook to a shared list and then runs an action a test has armed for that hook, such as
 * destroying, reparenting or loading a scene. Tests arm actions, build objects, step frames and
 * compare the log or count its entries. Since the log and the action table are globals, the
 * fixture resets them for each test, and tests that loop over cases clear the log again between
 * rounds when they count entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

std::vector<std::string> g_log;
// Gates only the logging of Update; an action armed for Update runs whether or not this is set.
bool g_noteUpdates = false;
// One-shot actions keyed "<label>.<hook>"; each runs the first time its hook does.
std::map<std::string, std::function<void(Component&)>> g_actions;

// Needs registration and a described label field, because some tests get their probes from prefabs
// and scenes, where the label comes from the data and not from test code.
class EdgeProbe : public Component {
public:
    std::string label;
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update", g_noteUpdates); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    static void DescribeFields(FieldTable<EdgeProbe>& fields) { fields.Field("label", &EdgeProbe::label); }

private:
    // The label wins over the object's name when building the key: label "p" gives "p.Start",
    // while an unlabelled probe on object "M" gives "M.Start". Tests use a lower-case label and an
    // upper-case name to tell the two kinds apart. The entry is logged before the action runs, so
    // whatever the action causes appears after it.
    void Hook(const char* hook, bool note = true) {
        const std::string key = (label.empty() ? name() : label) + "." + hook;
        if (note) g_log.push_back(key);
        auto found = g_actions.find(key);
        if (found == g_actions.end()) return;
        // Moved out and erased before the call, since the action may cause the same hook again,
        // arm other actions or destroy this component. After the call nothing here touches a
        // member.
        auto action = std::move(found->second);
        g_actions.erase(found);
        action(*this);
    }
};
HM_REGISTER(EdgeProbe);

// Matches whole entries, so "p.Awake" doesn't count "P.Awake".
int Count(const std::string& entry) {
    return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry));
}

class LifecycleEdgeTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
        g_actions.clear();
        g_noteUpdates = false;
    }
    void TearDown() override {
        // Armed actions stay in place through the base tear-down and are dropped only after it.
        EngineFixture::TearDown();
        g_actions.clear();
    }
    // On an active object, Awake and OnEnable run inside this call, so actions for those hooks
    // must be armed before it. Adding a second probe to an active object also switches the first
    // one off and on again, logging extra OnDisable and OnEnable entries; tests with two probes
    // therefore clear the log or arm such actions afterwards.
    EdgeProbe* Probe(GameObject* object, const std::string& label) {
        // Added while inactive so the label is set before Awake runs.
        const bool wasActive = object->activeSelf();
        object->SetActive(false);
        auto* probe = object->AddComponent<EdgeProbe>();
        probe->label = label;
        object->SetActive(wasActive);
        return probe;
    }
};

// An object that destroys itself from any of its own hooks, deferred or at once, gets each hook at most
// once, OnDisable before OnDestroy, OnDestroy exactly once, and is gone by the end of the frame.
TEST_F(LifecycleEdgeTest, SelfDestroyFromEveryHookIsSafeAndOrdered) {
    const std::vector<std::string> hooks{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"};
    for (bool immediate : {false, true}) {
        for (const std::string& hook : hooks) {
            SCOPED_TRACE((immediate ? "DestroyImmediate from " : "Destroy from ") + hook);
            g_log.clear();
            g_actions.clear();
            // Armed on p alone; q has no action and shows what happens to a sibling when the
            // object goes away around it.
            g_actions["p." + hook] = [immediate](Component& self) {
                if (immediate)
                    DestroyImmediate(self.gameObject());
                else
                    Destroy(self.gameObject());
            };
            GameObject* object = GameObject::Create("P");
            object->SetActive(false);
            auto* probe = object->AddComponent<EdgeProbe>();
            probe->label = "p";
            object->AddComponent<EdgeProbe>()->label = "q";  // a second component after the first
            // The raw pointer may be dead after activation or either frame, so from here on the
            // object is reached only through this reference.
            ObjectRef<GameObject> ref(object);
            // Both labels are set by now, so this is where Awake and OnEnable first run, p's
            // before q's.
            object->SetActive(true);
            Frames(2);
            // Nothing has disabled the object so far in the OnDisable case, so its action needs
            // this push. The reference is tested again below because that action may have
            // destroyed the object at once.
            if (ref && hook == "OnDisable") ref->SetActive(false);
            // Ends the objects that still live. In the OnDestroy case this triggers the action,
            // which then asks to destroy an object already being destroyed.
            if (ref) Destroy(ref.get());
            Frames(1);
            EXPECT_FALSE(ref);
            for (const char* label : {"p", "q"}) {
                const std::string l = label;
                for (const std::string& h : hooks) EXPECT_LE(Count(l + "." + h), 1) << l << "." << h;
                // q never wakes when p destroys the object from its own Awake or OnEnable.
                EXPECT_EQ(Count(l + ".Awake"), l == "p" ? 1 : Count(l + ".OnDestroy")) << l;
                // OnDestroy pairs with Awake: a component that never woke must not hear that it is
                // destroyed.
                EXPECT_EQ(Count(l + ".OnDestroy"), Count(l + ".Awake")) << l;
                EXPECT_EQ(Count(l + ".OnEnable"), Count(l + ".OnDisable")) << l;
                auto disable = std::find(g_log.begin(), g_log.end(), l + ".OnDisable");
                auto destroy = std::find(g_log.begin(), g_log.end(), l + ".OnDestroy");
                // An absent OnDisable is fine, as for a component that was never enabled; a logged
                // one has to come before OnDestroy.
                EXPECT_TRUE(disable == g_log.end() || disable < destroy) << l;
            }
        }
    }
}

// The rest of the frame's updates go on as before when one component goes away at once in its Update.
TEST_F(LifecycleEdgeTest, ImmediateDestroyInUpdateSkipsAndRepeatsNoOtherUpdate) {
    for (int i = 0; i < 4; ++i) Probe(GameObject::Create("U"), "u" + std::to_string(i));
    // Gets Start out of the way with update logging off, so that the next frame's log holds
    // updates and the destruction only.
    Frames(1);
    g_noteUpdates = true;
    g_log.clear();
    g_actions["u1.Update"] = [](Component& self) { DestroyImmediate(self.gameObject()); };
    Frames(1);
    // u1 is removed in the middle of the update pass, and its hooks run inside its own Update. u2
    // must still follow: a shift in the list would skip it, and a restarted pass would log u0
    // twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"u0.Update", "u1.Update", "u1.OnDisable", "u1.OnDestroy",
                                               "u2.Update", "u3.Update"}));
}

TEST_F(LifecycleEdgeTest, DeactivatingFromOnEnableLeavesTheObjectQuietlyInactive) {
    // Has to be armed before Probe, whose reactivation is what runs OnEnable.
    g_actions["a.OnEnable"] = [](Component& self) { self.gameObject()->SetActive(false); };
    GameObject* object = GameObject::Create("A");
    Probe(object, "a");
    Frames(2);
    EXPECT_FALSE(object->activeInHierarchy());
    // Start is missing because the object was already inactive when the first frame came.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    // The action was used up the first time, so the object now stays active. Awake isn't repeated,
    // and the Start still owed comes in the next frame.
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"}));
}

// Reactivating from OnDisable wins: every component ends enabled and keeps updating.
TEST_F(LifecycleEdgeTest, ReactivatingFromOnDisableLeavesEveryComponentEnabled) {
    GameObject* object = GameObject::Create("B");
    EdgeProbe* first = Probe(object, "b1");
    EdgeProbe* second = Probe(object, "b2");
    Frames(1);
    g_log.clear();
    // Armed after both probes are in place, because adding b2 already sent b1 through OnDisable
    // once.
    g_actions["b1.OnDisable"] = [](Component& self) { self.gameObject()->SetActive(true); };
    object->SetActive(false);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_TRUE(first->isActiveAndEnabled());
    EXPECT_TRUE(second->isActiveAndEnabled());
    // b1 is disabled first and turns the object back on from its hook, which enables b1 again. The
    // outer deactivation must then stop before b2, which was never disabled and so logs nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b1.OnDisable", "b1.OnEnable"}));
    // Both are still in the update list: disabling them now reports OnDisable once each.
    g_log.clear();
    object->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b1.OnDisable", "b2.OnDisable"}));
}

// A routine started in OnEnable while the object comes back from OnDisable keeps running.
TEST_F(LifecycleEdgeTest, RoutineStartedWhileReactivatingFromOnDisableSurvives) {
    GameObject* object = GameObject::Create("R");
    Probe(object, "r1");
    Probe(object, "r2");
    Frames(1);
    int ticks = 0;
    g_actions["r1.OnDisable"] = [](Component& self) { self.gameObject()->SetActive(true); };
    g_actions["r1.OnEnable"] = [&ticks](Component& self) {
        // The counter goes in as a parameter because a coroutine frame keeps copies of its
        // parameters, while captures would live in the temporary lambda and be gone at the first
        // resume.
        self.StartRoutine([](int* t) -> Routine {
            while (true) {
                ++*t;
                co_await NextFrame{};
            }
        }(&ticks));
    };
    object->SetActive(false);
    ASSERT_TRUE(object->activeInHierarchy());
    // Counting from here makes the result independent of whether the body already ran once when it
    // was started; each of the two frames must add exactly one.
    const int before = ticks;
    Frames(2);
    EXPECT_EQ(ticks, before + 2);
}

TEST_F(LifecycleEdgeTest, ReparentingUnderAnObjectBeingDestroyedIsRefused) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* outsider = GameObject::Create("Outsider");
    Probe(outsider, "outsider");
    ObjectRef<GameObject> outsiderRef(outsider);
    // Tries to hang a healthy object under one that is already running OnDestroy. If that were
    // accepted, the outsider would be freed with the parent.
    g_actions["parent.OnDestroy"] = [outsider](Component& self) {
        outsider->transform()->SetParent(self.transform());
    };
    Probe(parent, "parent");
    Frames(1);
    Destroy(parent);
    Frames(1);
    ASSERT_TRUE(outsiderRef) << "the outsider was freed with the parent without its hooks";
    EXPECT_EQ(outsider->transform()->parent(), nullptr);
    EXPECT_EQ(Count("outsider.OnDestroy"), 0);
    // The refused move must leave the outsider fully usable, so an ordinary Destroy still gives it
    // its single OnDestroy.
    Destroy(outsider);
    Frames(1);
    EXPECT_EQ(Count("outsider.OnDestroy"), 1);
}

TEST_F(LifecycleEdgeTest, AChildBeingDestroyedCannotLeaveItsParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    ObjectRef<GameObject> childRef(child);
    // The child goes down as part of its parent's destruction and tries to detach itself from
    // within it. Were that allowed, the parent would no longer hold it when the hierarchy is
    // freed.
    g_actions["child.OnDestroy"] = [](Component& self) { self.transform()->SetParent(nullptr); };
    Probe(child, "child");
    Frames(1);
    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef) << "the child was left behind, half destroyed";
    EXPECT_EQ(Count("child.OnDestroy"), 1);
}

// A component added to an object while it is being destroyed never wakes, so it gets no hooks at all.
TEST_F(LifecycleEdgeTest, ComponentAddedDuringOnDestroyGetsNoHooks) {
    GameObject* object = GameObject::Create("D");
    Probe(object, "d");
    Frames(1);
    g_actions["d.OnDestroy"] = [](Component& self) {
        self.gameObject()->AddComponent<EdgeProbe>()->label = "late";
    };
    // A new component has no label until AddComponent returns, so an Awake run inside that call
    // would look up "D.Awake", after the object's name. This action would then relabel it "late".
    g_actions["D.Awake"] = [](Component& self) { static_cast<EdgeProbe&>(self).label = "late"; };
    Destroy(object);
    Frames(1);
    // Hooks could be logged under either name, depending on when the label was set, so both are
    // added up. The original probe logs as "d" and stays out of these sums.
    EXPECT_EQ(Count("late.OnEnable") + Count("D.OnEnable"), 0);
    EXPECT_EQ(Count("late.OnDisable") + Count("D.OnDisable"), 0);
    EXPECT_EQ(Count("late.OnDestroy") + Count("D.OnDestroy"), 0);
}

TEST_F(LifecycleEdgeTest, ComponentsAddedDuringAwakeWakeOnceEach) {
    // The new probes carry no label and log as "M", so their Awake doesn't match the "m.Awake" key
    // and the adding doesn't repeat itself. They join the component list while the object is still
    // being woken.
    g_actions["m.Awake"] = [](Component& self) {
        for (int i = 0; i < 8; ++i) self.gameObject()->AddComponent<EdgeProbe>();
    };
    GameObject* object = GameObject::Create("M");
    Probe(object, "m");
    Frames(1);
    EXPECT_EQ(Count("M.Awake"), 8);
    EXPECT_EQ(Count("M.OnEnable"), 8);
    EXPECT_EQ(Count("M.Start"), 8);
    EXPECT_EQ(Count("m.Start"), 1);
}

TEST_F(LifecycleEdgeTest, InstantiatingFromAwakeOfATemplateBeingBuilt) {
    // Instantiates a second prefab while the first Instantiate is still waking its objects.
    g_actions["nest.Awake"] = [](Component&) { Instantiate(Resources::Load<Prefab>("ProbeLeaf")); };
    GameObject* nest = Instantiate(Resources::Load<Prefab>("ProbeNest"));
    ASSERT_NE(nest, nullptr);
    // The leaf wakes and is enabled completely within nest's Awake, before nest's own OnEnable.
    // The outer build then carries on where it was and wakes the kid.
    EXPECT_EQ(g_log, (std::vector<std::string>{"nest.Awake", "leaf.Awake", "leaf.OnEnable", "nest.OnEnable",
                                               "kid.Awake", "kid.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Count("leaf.Start") + Count("nest.Start") + Count("kid.Start"), 3);
}

// Awake of a built object may destroy what was built with it, itself included.
TEST_F(LifecycleEdgeTest, DestroyingBuiltObjectsFromAwakeOfATemplate) {
    struct Case {
        const char* name;
        bool self;
    };
    for (const Case& c : {Case{"kid", false}, Case{"self", true}}) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        g_actions.clear();
        // The flag is copied into the action, which runs inside the Instantiate below, after the
        // template's objects exist but before the kid wakes.
        g_actions["nest.Awake"] = [self = c.self](Component& probe) {
            if (self)
                DestroyImmediate(probe.gameObject());
            else
                DestroyImmediate(probe.transform()->GetChild(0)->gameObject());
        };
        GameObject* nest = Instantiate(Resources::Load<Prefab>("ProbeNest"));
        // Instantiate gives null when the new root was destroyed during its own Awake, so callers
        // must be ready for that.
        EXPECT_EQ(nest == nullptr, c.self);
        Frames(1);
        EXPECT_EQ(Count("kid.Awake"), 0);
        EXPECT_EQ(Count("kid.OnDestroy"), 0);
        // In the self case nest woke and so gets one OnDestroy, but is never enabled. In the kid
        // case nest lives on and is enabled, while the kid, which never woke, gets no hooks in
        // either case.
        EXPECT_EQ(Count("nest.OnDestroy"), c.self ? 1 : 0);
        EXPECT_EQ(Count("nest.OnEnable"), c.self ? 0 : 1);
        if (nest) DestroyImmediate(nest);
    }
}

TEST_F(LifecycleEdgeTest, RefToAComponentDiesWithItsObject) {
    GameObject* object = GameObject::Create("O");
    ObjectRef<EdgeProbe> ref(Probe(object, "o"));
    ObjectRef<Transform> transformRef(object->transform());
    Destroy(object);
    // Destroy only queues the object, so references to its components hold until the frame ends.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transformRef);
}

// Routines that end their own object or their parent routine stop at that point.
TEST_F(LifecycleEdgeTest, RoutinesThatEndTheirOwnHostStopThere) {
    enum class Act { DestroyNow, DestroyLater, Deactivate };
    for (Act act : {Act::DestroyNow, Act::DestroyLater, Act::Deactivate}) {
        SCOPED_TRACE(static_cast<int>(act));
        GameObject* object = GameObject::Create("H");
        EdgeProbe* probe = Probe(object, "h");
        std::vector<std::string> marks;
        probe->StartRoutine([](GameObject* host, Act how, std::vector<std::string>* out) -> Routine {
            // Waits once so that the act happens while the engine is stepping routines, not inside
            // StartRoutine.
            co_await NextFrame{};
            out->push_back("before");
            if (how == Act::DestroyNow)
                DestroyImmediate(host);
            else if (how == Act::DestroyLater)
                Destroy(host);
            else
                host->SetActive(false);
            // For DestroyNow and Deactivate the host is already gone or inactive when this wait
            // begins. For DestroyLater it is destroyed at the end of this frame, before the wait
            // is over. In no case may "after" be recorded.
            co_await NextFrame{};
            out->push_back("after");
        }(object, act, &marks));
        Frames(4);
        EXPECT_EQ(marks, (std::vector<std::string>{"before"}));
        // Only a deactivated host is still there; in the other two cases the pointer is dead by
        // now.
        if (act == Act::Deactivate) DestroyImmediate(object);
    }
}

TEST_F(LifecycleEdgeTest, NestedRoutineThatStopsItsParentEndsBoth) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "child stops parent before its first wait" : "child stops parent later");
        GameObject* object = GameObject::Create("N");
        EdgeProbe* probe = Probe(object, "n");
        std::vector<std::string> marks;
        // Filled in only when StartRoutine returns, so the routines take its address and must not
        // read it before the parent's first wait is over.
        RoutineHandle parent;
        auto child = [](EdgeProbe* host, RoutineHandle* p, bool now,
                        std::vector<std::string>* out) -> Routine {
            if (!now) co_await NextFrame{};
            // Stops the routine that is waiting for this one. The child isn't cut off in
            // mid-statement: it still records "child", and ends at its next wait.
            host->StopRoutine(*p);
            out->push_back("child");
            co_await NextFrame{};
            out->push_back("child after");
        };
        parent = probe->StartRoutine([](EdgeProbe* host, RoutineHandle* p, bool now,
                                        std::vector<std::string>* out, decltype(child) make) -> Routine {
            // Gives the assignment to the handle time to happen before the child uses it, which
            // matters when the child stops the parent before any wait of its own.
            co_await NextFrame{};
            co_await make(host, p, now, out);
            out->push_back("parent after");
        }(probe, &parent, atOnce, &marks, child));
        Frames(4);
        EXPECT_EQ(marks, (std::vector<std::string>{"child"}));
        // Neither the parent nor the nested child may be left in the scheduler.
        EXPECT_EQ(engine().routines().Count(), 0);
        DestroyImmediate(object);
    }
}

TEST_F(LifecycleEdgeTest, SceneLoadsRequestedFromStartAndFromOnDestroyDuringAnUnload) {
    // LoadScene is deferred, so asking for it from Start lets the current step finish before the
    // scene and s1 are replaced.
    g_actions["s1.Start"] = [](Component&) { SceneManager::LoadScene("Second"); };
    SceneManager::LoadSceneNow("ProbeScene");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(Count("s1.OnDestroy"), 1);
    EXPECT_EQ(Count("s2.OnDestroy"), 1);

    g_log.clear();
    SceneManager::LoadSceneNow("ProbeScene");
    // Armed after ProbeScene is loaded, and fires when the switch to Second unloads s2. This
    // request arrives during a load, so it mustn't replace the one in progress but waits for the
    // next frame, which is why the active scene is checked after each frame.
    g_actions["s2.OnDestroy"] = [](Component&) { SceneManager::LoadScene("ProbeScene"); };
    SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "ProbeScene");
    // ProbeScene was loaded twice since the log was cleared, once directly and once from the hook.
    // Only the first copy has been unloaded, hence two Awakes and one OnDestroy.
    EXPECT_EQ(Count("s1.Awake"), 2);
    EXPECT_EQ(Count("s1.OnDestroy"), 1);
}

// A scene loaded at once from OnDestroy while another load unloads: every object left has a live scene.
TEST_F(LifecycleEdgeTest, SceneLoadedAtOnceFromOnDestroyDuringAnUnload) {
    SceneManager::LoadSceneNow("ProbeScene");
    // Nests one immediate load inside the unload step of another. The outer load finishes last, so
    // Second ends up active and nothing from First may remain.
    g_actions["s1.OnDestroy"] = [](Component&) { SceneManager::LoadSceneNow("First"); };
    SceneManager::LoadSceneNow("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    for (const auto& object : engine().objects()) {
        // The engine's object list can hold empty slots, which are passed over.
        if (!object) continue;
        ASSERT_NE(object->scene(), nullptr);
        EXPECT_EQ(object->scene(), engine().activeScene())
            << object->name() << " in " << object->scene()->name;
    }
    Frames(1);
}

TEST_F(LifecycleEdgeTest, DestroyingAParentWhoseChildIsQueuedAndKeepingAChild) {
    // The child is reachable by two routes, its own queue entry and its parent's destruction.
    // Whichever comes first, the other must find nothing left to do, so each hook is counted once.
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child queued first" : "parent queued first");
        g_log.clear();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(parent->transform());
        Probe(parent, "parent");
        Probe(child, "child");
        if (childFirst) Destroy(child);
        Destroy(parent);
        if (!childFirst) Destroy(child);
        Frames(1);
        EXPECT_EQ(Count("parent.OnDestroy"), 1);
        EXPECT_EQ(Count("child.OnDestroy"), 1);
        EXPECT_EQ(Count("child.OnDisable"), 1);
    }
    // Keeping a child keeps the whole object it belongs to.
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = GameObject::Create("Kid");
    kid->transform()->SetParent(root->transform());
    ObjectRef<GameObject> kidRef(kid);
    // Only the kid is marked, but it can't stay under a parent that is unloaded, so the root has
    // to survive with it and the link between them must hold.
    DontDestroyOnLoad(kid);
    SceneManager::LoadSceneNow("Second");
    ASSERT_TRUE(kidRef);
    EXPECT_EQ(kid->transform()->parent(), root->transform());
    EXPECT_TRUE(kid->keptAcrossLoads());
}

// Quitting destroys every object, also those that hooks make while the engine shuts down.
TEST_F(LifecycleEdgeTest, ShutdownWithObjectsThatMakeObjectsInOnDestroy) {
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    // Starts a chain during shutdown: Kept makes Heir and Tail, and Heir's own OnDestroy makes 64
    // more objects. A single pass over the objects present at the start would miss these.
    g_actions["kept.OnDestroy"] = [](Component&) {
        GameObject* heir = GameObject::Create("Heir");
        // Kept inactive until it is labelled, so that its Awake and the later "heir.OnDestroy"
        // lookup use the label.
        heir->SetActive(false);
        heir->AddComponent<EdgeProbe>()->label = "heir";
        heir->SetActive(true);
        GameObject::Create("Tail");
    };
    g_actions["heir.OnDestroy"] = [](Component&) {
        for (int i = 0; i < 64; ++i) GameObject::Create("Spawn" + std::to_string(i));
    };
    Probe(kept, "kept");
    Probe(GameObject::Create("Plain"), "plain");
    Frames(1);
    Restart();
    EXPECT_EQ(Count("kept.OnDestroy"), 1);
    EXPECT_EQ(Count("plain.OnDestroy"), 1);
    // Heir came into being only during the shutdown, so this shows that late objects get their
    // hooks too.
    EXPECT_EQ(Count("heir.OnDestroy"), 1);
}

}  // namespace
}  // namespace engine
