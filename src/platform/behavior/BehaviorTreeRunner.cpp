/*
 * Executes a behaviour tree as a flat array of nodes and re-enters finished branches when a
 * watched condition changes its answer. Build lays out the nodes and watch lists. Tick first
 * compares stored condition results with fresh ones, then descends from node 0 through Run, which
 * starts, updates and finishes nodes. The shared _sequence numbers starts and ends, so a larger
 * number is a later event, and comparing them tells whether a result belongs to the current run.
 * Code that calls into tasks compares _epoch before and after to learn whether the pass is over.
 */
#include "platform/behavior/BehaviorTreeRunner.h"

#include <stdexcept>

#include "platform/assets/TypeRegistry.h"
#include "platform/behavior/Composite.h"
#include "platform/behavior/Conditional.h"
#include "platform/behavior/Decorator.h"
#include "platform/behavior/ParentTask.h"

namespace engine {

// Drops the nodes without calling OnEnd on running tasks. _sequence and _epoch keep counting.
void BehaviorTreeRunner::Clear() {
    _nodes.clear();
    _childNodes.clear();
    _watched.clear();
    _watches.clear();
}

// Nodes hold raw pointers into the tree, so the tasks must stay alive and keep their children
// until the next Build or Clear.
void BehaviorTreeRunner::Build(Task& root, BehaviorTree* tree) {
    Clear();
    AddNode(root, tree, -1, 0);
    for (int i = 0; i < static_cast<int>(_nodes.size()); ++i) {
        auto* composite = dynamic_cast<Composite*>(_nodes[i].task);
        if (!composite || composite->abortType() == AbortType::None) continue;
        // A watch covers a contiguous slice of _watched beginning at first. A composite whose
        // direct children are not re-evaluable gets no watch.
        Watch watch{i, composite->abortType(), static_cast<int>(_watched.size()), 0};
        for (int c = 0; c < _nodes[i].childCount; ++c) {
            if (!Reevaluable(ChildNode(i, c))) continue;
            _watched.push_back(ChildNode(i, c));
            ++watch.count;
        }
        if (watch.count > 0) _watches.push_back(watch);
    }
}

int BehaviorTreeRunner::AddNode(Task& task, BehaviorTree* tree, int parent, int position) {
    const int index = static_cast<int>(_nodes.size());
    task._tree = tree;
    Node node;
    node.task = &task;
    node.parent = parent;
    node.position = position;
    node.conditional = dynamic_cast<Conditional*>(&task) != nullptr;
    node.parentTask = dynamic_cast<ParentTask*>(&task);
    if (auto* decorator = dynamic_cast<Decorator*>(&task); decorator && decorator->MapsResultOnly())
        node.mappingDecorator = decorator;
    if (node.parentTask) {
        if (std::string problem = node.parentTask->ChildCountProblem(); !problem.empty()) {
            const TypeInfo* info = TypeRegistry::Of(task);
            throw std::invalid_argument("behaviour tree: " + (info ? info->name : std::string("a task")) +
                                        " needs " + problem);
        }
        for (const auto& child : node.parentTask->children()) {
            if (!child) throw std::invalid_argument("behaviour tree: a parent task has an empty child");
        }
        node.childCount = static_cast<int>(node.parentTask->children().size());
        node.firstChild = static_cast<int>(_childNodes.size());
        // Slots are reserved before recursing, so one parent's slots stay adjacent while deeper
        // parents append theirs. For a root with children A and B, where A has a leaf X, the nodes
        // are root 0, A 1, X 2, B 3 and _childNodes is 1, 3, 2.
        _childNodes.resize(_childNodes.size() + node.childCount);
    }
    _nodes.push_back(node);
    for (int c = 0; c < node.childCount; ++c) {
        const int child = AddNode(*node.parentTask->children()[c], tree, index, c);
        _childNodes[node.firstChild + c] = child;
    }
    // Written through the index because the recursive push_back calls may have moved the vector.
    // In the example above A gets 2 and the root 3.
    _nodes[index].subtreeEnd = static_cast<int>(_nodes.size()) - 1;
    return index;
}

bool BehaviorTreeRunner::Reevaluable(int index) const {
    const Node& node = _nodes[index];
    if (node.conditional) return true;
    // A mapping decorator passed the child count check in AddNode, so child 0 exists. Stacked
    // decorators are followed down to the task at the bottom.
    return node.mappingDecorator && Reevaluable(ChildNode(index, 0));
}

void BehaviorTreeRunner::AwakeTasks() {
    for (const Node& node : _nodes) node.task->OnAwake();
}

TaskStatus BehaviorTreeRunner::Tick() {
    if (_nodes.empty()) return TaskStatus::Inactive;
    const uint64_t epoch = _epoch;
    EvaluateAborts();
    // If Stop ran during the abort checks, the root must not be started again in this same tick.
    if (_epoch != epoch) return TaskStatus::Inactive;
    return Run(0);
}

void BehaviorTreeRunner::Stop() {
    ++_epoch;
    if (!_nodes.empty()) Interrupt(0, static_cast<int>(_nodes.size()) - 1, false);
}

void BehaviorTreeRunner::SetPaused(bool paused) {
    for (const Node& node : _nodes) {
        if (node.running) node.task->OnPause(paused);
    }
}

TaskStatus BehaviorTreeRunner::StatusOf(const Task& task) const {
    for (const Node& node : _nodes) {
        if (node.task == &task) return node.running ? TaskStatus::Running : node.status;
    }
    return TaskStatus::Inactive;
}

TaskStatus BehaviorTreeRunner::Run(int index) {
    const uint64_t epoch = _epoch;
    if (!_nodes[index].running) Start(index);
    // OnStart may have stopped the tree, and then OnUpdate must not follow the OnEnd that
    // Interrupt already sent.
    if (_epoch != epoch) return TaskStatus::Inactive;
    Node& node = _nodes[index];
    TaskStatus status;
    if (!node.parentTask) {
        status = node.task->OnUpdate();
    } else if (node.parentTask->RunsChildrenTogether()) {
        status = RunTogether(index);
    } else {
        status = RunInTurn(index);
    }
    // Without this check a task stopped during its update would get a second OnEnd from Finish,
    // and its Inactive status would be overwritten.
    if (_epoch != epoch) return TaskStatus::Inactive;
    // A task that answers "not run" has not done its work.
    if (status == TaskStatus::Inactive) status = TaskStatus::Failure;
    if (status != TaskStatus::Running) Finish(index, status);
    return status;
}

// Moves on to the next child within the same tick, so a selector whose first child fails at once
// tries the second immediately. The loop leaves when a child is still running, the parent has its
// result or ChildFinished asks to wait.
TaskStatus BehaviorTreeRunner::RunInTurn(int index) {
    ParentTask& parent = *_nodes[index].parentTask;
    const uint64_t epoch = _epoch;
    while (true) {
        const int child = parent.CurrentChild();
        if (child < 0) return parent.Result();
        const TaskStatus status = Run(ChildNode(index, child));
        if (_epoch != epoch) return TaskStatus::Inactive;
        if (status == TaskStatus::Running) return TaskStatus::Running;
        if (!parent.ChildFinished(status))
            return parent.CurrentChild() < 0 ? parent.Result() : TaskStatus::Running;
    }
}

TaskStatus BehaviorTreeRunner::RunTogether(int index) {
    ParentTask& parent = *_nodes[index].parentTask;
    const uint64_t epoch = _epoch;
    for (int c = 0; c < _nodes[index].childCount; ++c) {
        const Node& child = _nodes[ChildNode(index, c)];
        // A child that ended after runSeq has already been counted by the parent in this round.
        // With runSeq 5, a child that ended at 8 is skipped; once a new round sets runSeq to 12,
        // it runs again.
        const bool finishedThisRound =
            !child.running && child.status != TaskStatus::Inactive && child.endSeq > _nodes[index].runSeq;
        if (finishedThisRound) continue;
        const TaskStatus status = Run(ChildNode(index, c));
        if (_epoch != epoch) return TaskStatus::Inactive;
        if (status == TaskStatus::Running) continue;
        parent.ChildFinished(status);
        if (parent.CurrentChild() < 0) {
            // The parent has its result, so children still running are ended here. The parent
            // itself is left for Run to finish.
            Interrupt(index + 1, _nodes[index].subtreeEnd, false);
            return parent.Result();
        }
    }
    return parent.CurrentChild() < 0 ? parent.Result() : TaskStatus::Running;
}

void BehaviorTreeRunner::Start(int index) {
    Node& node = _nodes[index];
    // Set before the callbacks, so a Stop called from OnStart also ends this node.
    node.running = true;
    node.startSeq = node.runSeq = ++_sequence;
    if (node.parentTask) node.parentTask->Begin();
    node.task->OnStart();
}

void BehaviorTreeRunner::Finish(int index, TaskStatus status) {
    Node& node = _nodes[index];
    // State is settled before OnEnd, so a Stop called from there does not end the task twice and
    // StatusOf already gives the result.
    node.running = false;
    node.status = status;
    node.endSeq = ++_sequence;
    node.task->OnEnd();
}

void BehaviorTreeRunner::Interrupt(int first, int last, bool byConditionalAbort) {
    // Parents come before their descendants in the array, so walking backwards ends children
    // first.
    for (int i = last; i >= first; --i) {
        Node& node = _nodes[i];
        if (!node.running) continue;
        if (byConditionalAbort) node.task->OnConditionalAbort();
        node.running = false;
        node.status = TaskStatus::Inactive;
        node.endSeq = ++_sequence;
        node.task->OnEnd();
    }
}

// Composites are checked in depth-first order, so the highest-priority change wins; one abort
// per tick, since it changes which branch runs.
bool BehaviorTreeRunner::EvaluateAborts() {
    for (const Watch& watch : _watches) {
        const Node& composite = _nodes[watch.composite];
        if (composite.running && AbortsSelf(watch.type)) {
            // Only results from this run of the composite count. If it started at 5, a condition
            // that ended at 7 is checked, while one last ended at 3 has not been reached yet and
            // is ignored.
            const int changed = ChangedCondition(watch, composite.startSeq);
            if (changed < 0) continue;
            // The range begins after the composite, which stays running and is pointed back at the
            // changed condition.
            Interrupt(watch.composite + 1, composite.subtreeEnd, true);
            ResumeAt(watch.composite, changed);
            return true;
        }
        if (!composite.running && AbortsLowerPriority(watch.type)) {
            // Something to the composite's right runs under a common parent that runs one child at
            // a time, and the composite's result is from that parent's current run.
            const int ancestor = LowestRunningAncestor(watch.composite);
            if (ancestor < 0 || _nodes[ancestor].parentTask->RunsChildrenTogether()) continue;
            // With the ancestor started at 10, a composite that ended at 14 was passed in this
            // run, but one that ended at 6 is left over from an earlier run.
            if (composite.endSeq <= _nodes[ancestor].startSeq) continue;
            const int changed = ChangedCondition(watch, composite.startSeq);
            if (changed < 0) continue;
            Interrupt(ancestor + 1, _nodes[ancestor].subtreeEnd, true);
            ResumeAt(ancestor, changed);
            return true;
        }
    }
    return false;
}

// Returns the node of the first watched child, in child order, whose fresh answer differs from its
// stored status, or -1. Interrupted children are skipped because their status is Inactive.
int BehaviorTreeRunner::ChangedCondition(const Watch& watch, uint64_t since) {
    for (int w = watch.first; w < watch.first + watch.count; ++w) {
        const int index = _watched[w];
        const Node& node = _nodes[index];
        if (node.running || node.status == TaskStatus::Inactive || node.endSeq <= since) continue;
        if (Reevaluate(index) != node.status) return index;
    }
    return -1;
}

// Asks the condition again without touching node status or sequence numbers, so the stored answer
// stays available for comparison. Under an Inverter that stored Success, a condition that now
// succeeds maps to Failure and counts as changed.
TaskStatus BehaviorTreeRunner::Reevaluate(int index) {
    const Node& node = _nodes[index];
    if (node.mappingDecorator) return node.mappingDecorator->Decorate(Reevaluate(ChildNode(index, 0)));
    node.task->OnStart();
    TaskStatus status = node.task->OnUpdate();
    node.task->OnEnd();
    // Same mapping as in Run, so an Inactive answer compares equal to a stored Failure.
    return status == TaskStatus::Inactive ? TaskStatus::Failure : status;
}

// Gives -1 when no parent up to the root is running, as after the whole tree has finished.
int BehaviorTreeRunner::LowestRunningAncestor(int index) const {
    for (int at = _nodes[index].parent; at >= 0; at = _nodes[at].parent) {
        if (_nodes[at].running) return at;
    }
    return -1;
}

// Re-opens the parents from the changed condition up to `ancestor` (still running) so the next
// pass continues at the condition; a re-opened parent keeps its run's start, so the conditions it
// already checked stay watched.
void BehaviorTreeRunner::ResumeAt(int ancestor, int condition) {
    // The ancestor must lie on the condition's parent chain, or the walk would not end there. The
    // condition itself stays closed, so the next Run starts it afresh.
    int child = condition;
    int at = _nodes[condition].parent;
    while (true) {
        Node& node = _nodes[at];
        if (!node.running) {
            node.running = true;
            // Begin is not called, since it would reset the parent's progress and make a
            // RandomSelector reshuffle before its position is looked up.
            node.task->OnStart();
        }
        node.parentTask->ResumeAt(_nodes[child].position);
        // For a parent that runs its children together, the new number makes earlier child results
        // old, so every child runs again.
        node.runSeq = ++_sequence;
        if (at == ancestor) return;
        child = at;
        at = node.parent;
    }
}

}  // namespace engine
