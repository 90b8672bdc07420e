#pragma once

#include "platform/behavior/TaskStatus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {

class BehaviorTree;

// One node of a behaviour tree. Leaves derive from Action or Conditional and override the steps
// they need; the tree calls them on the main thread from its component's Update:
//   OnAwake            once, when the tree is built for its object (look up components here)
//   OnStart            each time the task begins a run
//   OnUpdate           every tick while it runs: Success, Failure or Running
//   OnEnd              when a run ends: by its own result, an interruption or the tree stopping
//   OnConditionalAbort before OnEnd, when a conditional abort interrupts the task
//   OnPause            when the tree pauses (true) or resumes (false) while the task runs
// Parameters are registered fields (DescribeFields), read from the tree file like component fields.
class Task : public Serializable {
public:
    ~Task() override = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnConditionalAbort() {}
    virtual void OnPause(bool /*paused*/) {}

    // The tree this task belongs to and its object; null until the tree is built.
    BehaviorTree* tree() const { return _tree; }
    GameObject* gameObject() const;
    Transform* transform() const;
    template <typename T>
    T* GetComponent() const {
        GameObject* owner = gameObject();
        return owner ? owner->GetComponent<T>() : nullptr;
    }

protected:
    Task() = default;

private:
    friend class BehaviorTreeRunner;
    BehaviorTree* _tree = nullptr;
};

}  // namespace engine
