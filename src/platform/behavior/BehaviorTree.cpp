/*
 * Drives a tree of tasks from a component's life cycle. Awake builds the runner from the asset's
 * copy or the inline root, and Update ticks it unless it is paused, finished or empty. Replacing
 * the tree goes through RequestRebuild, which waits for the end of a tick in progress. Disabling
 * either restarts or pauses the tree, depending on the setting.
 */
#include "platform/behavior/BehaviorTree.h"

namespace engine {

HM_REGISTER(BehaviorTree);

void BehaviorTree::DescribeFields(FieldTable<BehaviorTree>& fields) {
    fields.Field("tree", &BehaviorTree::_asset)
        .Field("root", &BehaviorTree::_inlineRoot)
        .Field("restartWhenComplete", &BehaviorTree::_restartWhenComplete)
        .Field("pauseWhenDisabled", &BehaviorTree::_pauseWhenDisabled);
}

void BehaviorTree::OnAfterDeserialize(LoadContext& context) {
    if (_asset && _inlineRoot) {
        LoadContext::Scope scope(context, "root");
        context.Fail("either a tree asset in \"tree\" or a tree of its own in \"root\", not both");
    }
    if (!_asset && !_inlineRoot)
        context.Fail("a tree: \"tree\": {\"asset\": \"path\"} or a root task in \"root\"");
}

void BehaviorTree::SetTree(BehaviorTreeAsset* asset) {
    _asset = asset;
    _inlineRoot.reset();
    RequestRebuild();
}

void BehaviorTree::SetRoot(std::shared_ptr<Task> root) {
    _asset = nullptr;
    _inlineRoot = std::move(root);
    RequestRebuild();
}

// A task may hand its own tree a new one: the old tasks end at once but stay until the pass that
// is running them is over.
void BehaviorTree::RequestRebuild() {
    // Before Awake there is nothing to replace; Awake builds from whichever tree is set by then.
    if (!_awake) return;
    if (!_ticking) {
        Rebuild();
        return;
    }
    _runner.Stop();
    _rebuildPending = true;
}

void BehaviorTree::Rebuild() {
    // Running tasks are ended before the runner lets go of them and _root is replaced. Without a
    // new root the runner stays empty, and Update does nothing.
    _runner.Stop();
    _runner.Clear();
    _root = _asset ? _asset->CloneRoot() : _inlineRoot;
    _finished = false;
    _status = TaskStatus::Inactive;
    if (!_root) return;
    _runner.Build(*_root, this);
    _runner.AwakeTasks();
}

void BehaviorTree::Awake() {
    _awake = true;
    Rebuild();
}

void BehaviorTree::Update() {
    if (_paused || _finished || _runner.empty()) return;
    Tick();
}

void BehaviorTree::Tick() {
    {
        // The destructor clears the flag even if a task throws; left set, it would make later tree
        // changes wait for a tick.
        struct TickingScope {
            bool& flag;
            explicit TickingScope(bool& ticking) : flag(ticking) { flag = true; }
            ~TickingScope() { flag = false; }
        } ticking(_ticking);
        _status = _runner.Tick();
    }
    // The status just returned belongs to the old tree, so it must not mark the new one as
    // finished.
    if (_rebuildPending) {
        _rebuildPending = false;
        Rebuild();
        return;
    }
    if (_status != TaskStatus::Running && _status != TaskStatus::Inactive && !_restartWhenComplete)
        _finished = true;
}

void BehaviorTree::Restart() {
    _runner.Stop();
    _finished = false;
    _status = TaskStatus::Inactive;
}

void BehaviorTree::SetPaused(bool paused) {
    // An explicit call takes over from the pause made by disabling, even when the state does not
    // change: SetPaused(true) on a tree paused that way keeps it paused at the next enable.
    _pausedByDisable = false;
    if (paused == _paused) return;
    _paused = paused;
    _runner.SetPaused(paused);
}

void BehaviorTree::OnEnable() {
    if (!_pausedByDisable) return;
    SetPaused(false);
}

// A tree paused by its disabling still has running tasks: they end with it.
void BehaviorTree::OnDestroy() {
    _runner.Stop();
}

void BehaviorTree::OnDisable() {
    if (_pauseWhenDisabled) {
        // A tree that was already paused is left unmarked, so enabling will not resume it.
        if (_paused) return;
        SetPaused(true);
        // Set after SetPaused, which clears this flag.
        _pausedByDisable = true;
        return;
    }
    Restart();
}

}  // namespace engine
