#pragma once

#include <cstdint>
#include <vector>

#include "platform/behavior/AbortType.h"
#include "platform/behavior/TaskStatus.h"

namespace engine {

class BehaviorTree;
class Decorator;
class ParentTask;
class Task;

// Runs one tree of tasks: the tasks flattened in depth-first order with their run state, and the
// conditions each composite with a conditional abort watches. Everything is sized when the tree
// is built, so ticking allocates nothing.
class BehaviorTreeRunner {
public:
    // Throws std::invalid_argument for a parent with the wrong number of children (trees made in
    // code; a loaded tree was checked when its file was read).
    void Build(Task& root, BehaviorTree* tree);
    void Clear();
    bool empty() const { return _nodes.empty(); }
    void AwakeTasks();

    // One pass from the root: first the conditional aborts, then the running branch. Returns the
    // root's status; a root that has finished starts again on the next call.
    TaskStatus Tick();
    // Ends every running task (OnEnd, children first); the next tick starts from the root.
    void Stop();
    // Tells the running tasks that the tree pauses or resumes.
    void SetPaused(bool paused);

    bool IsRunning() const { return !_nodes.empty() && _nodes[0].running; }
    // Running while the task runs, else its last result (Inactive before its first run or after an
    // interruption).
    TaskStatus StatusOf(const Task& task) const;

private:
    struct Node {
        Task* task = nullptr;
        ParentTask* parentTask = nullptr;       // when the task has children
        Decorator* mappingDecorator = nullptr;  // when it only maps its child's result
        bool conditional = false;
        int parent = -1;
        int position = 0;    // among the parent's children
        int firstChild = 0;  // into _childNodes
        int childCount = 0;
        int subtreeEnd = 0;  // last node of the subtree, in depth-first order
        bool running = false;
        TaskStatus status = TaskStatus::Inactive;
        uint64_t startSeq = 0;  // when the current (or last) run started; kept when an abort re-enters
        uint64_t runSeq = 0;    // when the children's current round started (parallel runs)
        uint64_t endSeq = 0;
    };
    struct Watch {
        int composite = 0;
        AbortType type = AbortType::None;
        int first = 0;  // into _watched
        int count = 0;
    };

    int AddNode(Task& task, BehaviorTree* tree, int parent, int position);
    bool Reevaluable(int index) const;
    int ChildNode(int index, int child) const { return _childNodes[_nodes[index].firstChild + child]; }

    TaskStatus Run(int index);
    TaskStatus RunInTurn(int index);
    TaskStatus RunTogether(int index);
    void Start(int index);
    void Finish(int index, TaskStatus status);
    // Ends the running tasks among nodes [first, last], children before their parents.
    void Interrupt(int first, int last, bool byConditionalAbort);

    bool EvaluateAborts();
    int ChangedCondition(const Watch& watch, uint64_t since);
    TaskStatus Reevaluate(int index);
    int LowestRunningAncestor(int index) const;
    void ResumeAt(int ancestor, int condition);

    std::vector<Node> _nodes;
    std::vector<int> _childNodes;
    std::vector<int> _watched;
    std::vector<Watch> _watches;
    uint64_t _sequence = 0;
    uint64_t _epoch = 0;  // bumped by Stop, so a pass under way notices a task stopping its own tree
};

}  // namespace engine
