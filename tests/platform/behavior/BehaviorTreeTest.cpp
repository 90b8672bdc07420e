/*
 * Checks how a tree component runs its tasks on an object: when it ticks, what disabling,
 * restarting or destroying does to a running task, how trees are copied from assets and prefabs,
 * and how bad content is reported. Most tests build a tree from JSON text, advance it with Frames
 * or Tick, and compare the events that the probe tasks wrote to ProbeLog. The log is static, so
 * trees that are alive together write to the same one; loops that run frames therefore reset it
 * and deactivate the old object before the next case.
 */
#include <algorithm>
#include <functional>

#include "BehaviorTestSupport.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/behavior/ParentTask.h"

namespace engine::testing {
namespace {

class BehaviorTreeTest : public BehaviorFixture {
protected:
    static long Updates(const std::string& name) {
        // Compares whole events, so "A" counts updates and leaves out "A+", "A-" and "A!".
        return std::count(ProbeLog::events.begin(), ProbeLog::events.end(), name);
    }
    // The reference cast throws std::bad_cast when the root is not a ParentTask, which fails the
    // test at once.
    static ParentTask& RootParent(BehaviorTree& tree) { return dynamic_cast<ParentTask&>(*tree.root()); }
};

// Busy answers Running at each update and so never finishes: the number of "A" events equals the
// number of ticks the tree got.
TEST_F(BehaviorTreeTest, TicksOncePerFrameOnlyWhileEnabled) {
    struct Case {
        const char* name;
        std::function<void(BehaviorTree&)> change;
        long updates;
    };
    const std::vector<Case> cases = {
        {"enabled", [](BehaviorTree&) {}, 3},
        {"component disabled", [](BehaviorTree& tree) { tree.SetEnabled(false); }, 0},
        {"object inactive", [](BehaviorTree& tree) { tree.gameObject()->SetActive(false); }, 0},
        {"paused", [](BehaviorTree& tree) { tree.SetPaused(true); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeLog::Reset();
        BehaviorTree* tree = MakeTree(Busy("A"));
        // Applied before the first frame, so an expected 0 means that the task was never updated
        // at all, not that it stopped later.
        c.change(*tree);
        Frames(3);
        EXPECT_EQ(Updates("A"), c.updates);
        tree->gameObject()->SetActive(false);  // out of the next case's way
    }
}

TEST_F(BehaviorTreeTest, DisablingEndsOrPausesTheRunningTasks) {
    struct Case {
        bool pauseWhenDisabled;
        // Events expected right after disabling, then after a disabled frame plus the enabling,
        // then after one more frame.
        std::string onDisable, onEnable, nextFrame;
    };
    const std::vector<Case> cases = {
        {false, "A-", "", "A+ A"},  // starts over from the root
        {true, "A||", "A>", "A"},   // goes on where it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pauseWhenDisabled ? "pause when disabled" : "stop when disabled");
        ProbeLog::Reset();
        BehaviorTree* tree = MakeTree(Busy("A"));
        tree->SetPauseWhenDisabled(c.pauseWhenDisabled);
        Frames(2);
        EXPECT_EQ(ProbeLog::Take(), "A+ A A");
        tree->SetEnabled(false);
        EXPECT_EQ(ProbeLog::Take(), c.onDisable);
        // The log is not taken between this frame and the enabling, so an update made while
        // disabled would show up in the onEnable comparison.
        Frames(1);
        tree->SetEnabled(true);
        EXPECT_EQ(ProbeLog::Take(), c.onEnable);
        Frames(1);
        EXPECT_EQ(ProbeLog::Take(), c.nextFrame);
        tree->gameObject()->SetActive(false);
        ProbeLog::Reset();
    }

    // A tree that was paused by its disabling ends its tasks when it goes.
    BehaviorTree* tree = MakeTree(Busy("A"));
    tree->SetPauseWhenDisabled(true);
    Frames(1);
    tree->SetEnabled(false);
    // Drops "A+ A A||", so that the last check sees just what the destruction logs.
    ProbeLog::Take();
    DestroyImmediate(tree->gameObject());
    EXPECT_EQ(ProbeLog::Take(), "A-");
}

// With restarting on, each of the three frames completes a run (3 updates) and isFinished stays
// false, although executionStatus still reports the last run's Success. With it off, the first
// frame's run is the only one until Restart allows another: 1 update, then 2.
TEST_F(BehaviorTreeTest, AFinishedRootRestartsUnlessTold) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restarts" : "stays finished");
        ProbeLog::Reset();
        BehaviorTree* tree = MakeTree(Parent("Sequence", {Act("A")}));
        tree->SetRestartWhenComplete(restart);
        Frames(3);
        EXPECT_EQ(Updates("A"), restart ? 3 : 1);
        EXPECT_EQ(tree->isFinished(), !restart);
        EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
        tree->Restart();
        Frames(1);
        EXPECT_EQ(Updates("A"), restart ? 4 : 2);
        tree->gameObject()->SetActive(false);
    }
}

// An action whose update runs a test's code (trees made in code need no registration).
class HookAction : public Action {
public:
    explicit HookAction(std::function<void(HookAction&)> update) : _update(std::move(update)) {}
    TaskStatus OnUpdate() override {
        // The callback may disable, restart or replace the very tree that is running this update,
        // so the task has to stay alive until OnUpdate returns.
        _update(*this);
        ++_updates;  // still here after its code ran
        return TaskStatus::Success;
    }
    void OnEnd() override { ProbeLog::events.push_back("hook-"); }

private:
    std::function<void(HookAction&)> _update;
    int _updates = 0;
};

// The root runs A, the hook and then B. The hook's own Success must not carry the pass on to B
// once its callback has stopped the tree. The second frame shows what state is left: nothing more
// when disabled, the same pass again after a restart, and C after a change of root.
TEST_F(BehaviorTreeTest, ATaskThatStopsItsOwnTreeEndsThePassCleanly) {
    struct Case {
        const char* name;
        std::function<void(BehaviorTree&)> stop;
        std::string log;
    };
    const std::vector<Case> cases = {
        {"disables it", [](BehaviorTree& tree) { tree.SetEnabled(false); }, "A+ A A- hook-"},
        {"restarts it", [](BehaviorTree& tree) { tree.Restart(); }, "A+ A A- hook- A+ A A- hook-"},
        {"gives it another tree", [](BehaviorTree& tree) { tree.SetRoot(TaskFromJson(Act("C"))); },
         "A+ A A- hook- C+ C C-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeLog::Reset();
        auto root = std::dynamic_pointer_cast<ParentTask>(TaskFromJson(Parent("Sequence", {Act("A")})));
        // The component does not exist yet, so the callback finds it through the task when it
        // runs. Holding the case by reference is enough, as cases outlives the loop.
        auto hook = std::make_shared<HookAction>([&c](HookAction& self) { c.stop(*self.tree()); });
        root->AddChild(std::move(hook));
        root->AddChild(TaskFromJson(Act("B")));
        // This first root is replaced before a frame runs, so "unused" never appears in the log.
        BehaviorTree* tree = MakeTree(Act("unused"));
        // A shared_ptr kept in the test would hold the hook alive through the change of root and
        // hide a tree that lets go of a running task too early.
        tree->SetRoot(std::move(root));  // the tree owns its tasks alone
        Frames(2);
        // Over two frames: the hook ends once per pass and B never runs.
        EXPECT_EQ(ProbeLog::Take(), c.log);
        tree->gameObject()->SetActive(false);
    }
}

// An action that does its work in a routine on the tree's object and reports when it is done.
class RoutineAction : public Action {
public:
    // Clears the flag of an earlier run; otherwise a restarted task would succeed at its first
    // update without starting a routine.
    void OnStart() override { _done = false; }
    TaskStatus OnUpdate() override {
        if (_done) return TaskStatus::Success;
        // Starts the routine once per run: while the handle is set, later updates just wait for
        // _done.
        if (!_routine) _routine = tree()->StartRoutine(Work());
        return TaskStatus::Running;
    }
    void OnEnd() override {
        // Ends a routine that is still under way when the task is interrupted. After a normal
        // finish, Work has already emptied the handle.
        tree()->StopRoutine(_routine);
        _routine = {};
    }
    // Adds up over runs, because OnStart does not reset it.
    int steps = 0;

private:
    Routine Work() {
        for (int i = 0; i < 3; ++i) {
            ++steps;
            co_await NextFrame{};
        }
        _done = true;
        _routine = {};
    }
    RoutineHandle _routine;
    bool _done = false;
};

TEST_F(BehaviorTreeTest, ARoutineOfATaskEndsWithTheTask) {
    BehaviorTree* tree = MakeTree(Act("unused"));
    auto action = std::make_shared<RoutineAction>();
    // The test keeps its own pointer to read steps while the tree runs the task.
    tree->SetRoot(action);
    // With restarting on, a second run could begin within the five frames and push steps past 3.
    tree->SetRestartWhenComplete(false);
    Frames(5);
    EXPECT_EQ(action->steps, 3);
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);

    // Disabled mid-way: the task ends and so does its routine, though a disabled component's
    // routines would go on.
    tree->Restart();
    Frames(2);
    const int before = action->steps;
    tree->SetEnabled(false);
    // Enough frames for a routine that was still going to raise steps.
    Frames(3);
    EXPECT_EQ(action->steps, before);
}

TEST_F(BehaviorTreeTest, TasksKnowTheirTreeAndItsObject) {
    // No frame runs in this test, so the links to tree and object must be in place once the root
    // is set.
    BehaviorTree* tree = MakeTree(Parent("Sequence", {Act("A")}));
    auto& action = dynamic_cast<ProbeAction&>(*RootParent(*tree).children()[0]);
    EXPECT_EQ(action.tree(), tree);
    EXPECT_EQ(action.owner, tree->gameObject());  // already in OnAwake
    EXPECT_EQ(action.GetComponent<BehaviorTree>(), tree);
}

TEST_F(BehaviorTreeTest, EveryObjectRunsItsOwnCopyOfATreeAsset) {
    auto* patrol = Resources::Load<BehaviorTreeAsset>("BehaviorTrees/Patrol");
    ASSERT_NE(patrol, nullptr);
    auto* prefab = Resources::Load<Prefab>("Prefabs/Guard");
    BehaviorTree* first = Instantiate(prefab)->GetComponent<BehaviorTree>();
    BehaviorTree* second = Instantiate(prefab)->GetComponent<BehaviorTree>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->asset(), patrol);
    EXPECT_NE(first->root(), second->root());
    // Neither copy may be the asset's own root, or running it would change the state that later
    // copies start from.
    EXPECT_NE(first->root(), patrol->root().get());

    first->Tick();
    first->Tick();
    Task& firstWalk = *RootParent(*first).children()[0];
    Task& secondWalk = *RootParent(*second).children()[0];
    EXPECT_EQ(first->StatusOf(firstWalk), TaskStatus::Running);
    // Only the first tree was ticked; a task shared between the two would not be Inactive here.
    EXPECT_EQ(second->StatusOf(secondWalk), TaskStatus::Inactive);
    // Walk answers Running for two updates, so this third tick finishes it and goes straight on to
    // Look.
    first->Tick();
    EXPECT_EQ(ProbeLog::Take(), "Walk+ Walk Walk Walk Walk- Look+ Look Look-");
    EXPECT_EQ(dynamic_cast<ProbeAction&>(secondWalk).runningTicks, 2);  // parameters copied
}

TEST_F(BehaviorTreeTest, ATreeWrittenInPlaceRefersToObjectsOfItsTemplate) {
    auto* prefab = Resources::Load<Prefab>("Prefabs/Scout");
    for (int i = 0; i < 2; ++i) {
        GameObject* scout = Instantiate(prefab);
        auto* tree = scout->GetComponent<BehaviorTree>();
        ASSERT_NE(tree, nullptr);
        EXPECT_FALSE(tree->restartWhenComplete());
        auto& spot = dynamic_cast<ProbeAction&>(*tree->root());
        ASSERT_TRUE(spot.target);
        EXPECT_EQ(spot.target->name(), "Eye");
        // Both copies have an "Eye", so the name alone would also fit a reference into the other
        // copy. The parent shows that the target belongs to this one.
        EXPECT_EQ(spot.target->transform()->parent(), scout->transform());
    }
}

TEST_F(BehaviorTreeTest, BadTreesFailNamingTheFileAndThePlace) {
    struct Case {
        const char* path;
        // Path of the faulty value inside the JSON; indices start at 0, so "/root/children/1/type"
        // is the type of the second child.
        const char* pointer;
        const char* expected;  // part of the message
    };
    const std::vector<Case> cases = {
        {"BehaviorTrees/Broken/UnknownTask", "/root/children/1/type", "unknown type 'Teleport'"},
        {"BehaviorTrees/Broken/WrongParameter", "/root/children/0/runningTicks", "an integer"},
        {"BehaviorTrees/Broken/UnknownParameter", "/root/children/0/speed", "no field 'speed'"},
        {"BehaviorTrees/Broken/NoChildren", "/root/children/1/children", "at least one child"},
        {"BehaviorTrees/Broken/TwoChildren", "/root/children/0/children",
         "exactly one child task for a decorator (it has 2)"},
        {"BehaviorTrees/Broken/NotATask", "/root/type", "'BehaviorTree' does not"},
        {"BehaviorTrees/Broken/NoRoot", "/root", "a root task"},
        {"BehaviorTrees/Broken/UnknownAbort", "/root/abortType", "LowerPriority"},
        {"BehaviorTrees/Broken/OwnerReference", "/root/target", "references are not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            Resources::Load<BehaviorTreeAsset>(c.path);
            // Reached only when loading did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_TRUE(error.file().ends_with(std::string(c.path) + ".json")) << error.file();
            EXPECT_EQ(error.pointer(), c.pointer);
            EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.expected();
        }
    }

    try {
        // Loading and instantiating share the try block, so the error may come from either step.
        Instantiate(Resources::Load<Prefab>("Prefabs/TreeLess"));
        ADD_FAILURE() << "a tree component without a tree was built";
    } catch (const ContentError& error) {
        EXPECT_TRUE(error.file().ends_with("Prefabs/TreeLess.json")) << error.file();
        EXPECT_EQ(error.pointer(), "/objects/0/components/0");
    }

    // A tree made in code is checked when it is given to its component.
    auto inverter = std::dynamic_pointer_cast<ParentTask>(TaskFromJson(Parent("Inverter", {Act("A")})));
    // Adding a second child to a decorator is accepted here; the count is checked by SetRoot. With
    // no file to name, the error is std::invalid_argument instead of ContentError.
    inverter->AddChild(TaskFromJson(Act("B")));
    EXPECT_THROW(MakeTree(Act("A"))->SetRoot(inverter), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
