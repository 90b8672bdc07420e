#pragma once

#include <memory>

#include "platform/assets/DataAsset.h"
#include "platform/behavior/Task.h"

namespace engine {

// A behaviour tree as authored: {"type": "BehaviorTreeAsset", "root": {"type": "Selector", ...}}.
// Shared by every object that runs it; each BehaviorTree runs its own copy of the tasks.
class BehaviorTreeAsset : public DataAsset {
public:
    static void DescribeFields(FieldTable<BehaviorTreeAsset>& fields);

    const std::shared_ptr<Task>& root() const { return _root; }
    void SetRoot(std::shared_ptr<Task> root) { _root = std::move(root); }
    // A fresh copy of every task with its authored parameters.
    std::shared_ptr<Task> CloneRoot() const;

    void OnAfterDeserialize(LoadContext& context) override;

private:
    std::shared_ptr<Task> _root;
};

}  // namespace engine
