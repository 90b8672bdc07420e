#pragma once

// Behaviour trees.
//
// A BehaviorTree component runs a tree of tasks on its object, one pass per Update while it is
// enabled. The tree comes from an asset under content/resources (Resources::Load), e.g.
// content/resources/BehaviorTrees/Guard.json:
//
//   {"type": "BehaviorTreeAsset",
//    "root": {"type": "Selector", "children": [
//      {"type": "Sequence", "abortType": "LowerPriority", "children": [
//        {"type": "IsTargetNear", "range": 4},
//        {"type": "Inverter", "children": [{"type": "IsReloading"}]},
//        {"type": "Attack", "weaponIndex": 0}]},
//      {"type": "Repeater", "repeatForever": true, "children": [{"type": "Patrol"}]}]}}
//
// and the component in a template or scene: {"type": "BehaviorTree", "tree": {"asset":
// "BehaviorTrees/Guard"}}. A tree can also be written in place, {"type": "BehaviorTree", "root":
// {...}}; its task parameters may then refer to objects of the same file ({"ref": 2,
// "component": "Animator"}). Every object gets its own copy of the tasks.
//
// Built in: Sequence, Selector, Parallel, RandomSelector (composites, with "abortType" None,
// Self, LowerPriority or Both) and Inverter, Repeater, UntilSuccess, UntilFailure, ReturnSuccess,
// ReturnFailure (decorators, exactly one child). A condition's change interrupts running tasks
// when its composite aborts Self (tasks inside the composite) or LowerPriority (tasks to its
// right); the composite is then re-entered at that condition.
//
// A game task derives from Action or Conditional, overrides the steps it needs (see Task.h),
// declares its parameters like component fields and registers under its type name:
//
//   class Attack : public engine::Action {
//   public:
//       static void DescribeFields(engine::FieldTable<Attack>& fields) {
//           fields.Field("weaponIndex", &Attack::weaponIndex);
//       }
//       void OnAwake() override { _fighter = GetComponent<Fighter>(); }   // the tree's object
//       engine::TaskStatus OnUpdate() override {
//           if (!_fighter->Attack(weaponIndex)) return engine::TaskStatus::Failure;
//           return engine::TaskStatus::Success;
//       }
//       int weaponIndex = 0;
//   private:
//       Fighter* _fighter = nullptr;
//   };
//   HM_REGISTER_DERIVED(Attack, engine::Action);      // in Attack.cpp
//
// A task that runs over several frames returns Running; one that starts a routine starts it on
// tree() (a Component) and stops it in OnEnd, which every way out of a run calls (its own result,
// a conditional abort, the tree being disabled or restarted). Load errors name the file and the
// JSON pointer: an unknown task type, a parameter of the wrong type, a composite without children,
// a decorator without exactly one child.
//
// Disabling the component (or deactivating its object) ends the running tasks and the next
// enable starts from the root; with "pauseWhenDisabled" the tree pauses instead and goes on where
// it was. A root that finishes starts again on the next frame unless "restartWhenComplete" is
// false, in which case the tree stays finished until Restart() or, unless it pauses when disabled,
// until it is disabled and enabled again. Game time standing still (time scale 0) does not stop
// the ticks: tasks see a frame time of 0.

#include <memory>

#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeRunner.h"
#include "platform/behavior/Task.h"
#include "platform/core/Component.h"

namespace engine {

class BehaviorTree : public Component {
public:
    static void DescribeFields(FieldTable<BehaviorTree>& fields);

    BehaviorTreeAsset* asset() const { return _asset; }
    // Runs a copy of the asset's tasks from the next frame on.
    void SetTree(BehaviorTreeAsset* asset);
    // Runs these tasks (a tree made in code; they belong to this component from now on).
    void SetRoot(std::shared_ptr<Task> root);
    // The tasks this component runs; null without a tree.
    Task* root() const { return _root.get(); }

    bool restartWhenComplete() const { return _restartWhenComplete; }
    void SetRestartWhenComplete(bool restart) { _restartWhenComplete = restart; }
    bool pauseWhenDisabled() const { return _pauseWhenDisabled; }
    void SetPauseWhenDisabled(bool pause) { _pauseWhenDisabled = pause; }

    // A paused tree keeps its running tasks but does not tick.
    bool isPaused() const { return _paused; }
    void SetPaused(bool paused);
    // Ends the running tasks; the next tick starts from the root.
    void Restart();
    // The root's status after the last tick (Inactive before the first one).
    TaskStatus executionStatus() const { return _status; }
    bool isFinished() const { return _finished; }
    TaskStatus StatusOf(const Task& task) const { return _runner.StatusOf(task); }

    // One pass now; Update calls it while the tree is enabled, not paused and not finished.
    void Tick();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAfterDeserialize(LoadContext& context) override;

private:
    void RequestRebuild();
    void Rebuild();

    BehaviorTreeAsset* _asset = nullptr;
    std::shared_ptr<Task> _inlineRoot;
    bool _restartWhenComplete = true;
    bool _pauseWhenDisabled = false;

    std::shared_ptr<Task> _root;
    BehaviorTreeRunner _runner;
    TaskStatus _status = TaskStatus::Inactive;
    bool _awake = false;
    bool _paused = false;
    bool _pausedByDisable = false;
    bool _finished = false;
    bool _ticking = false;
    bool _rebuildPending = false;
};

}  // namespace engine
