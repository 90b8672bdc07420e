/*
 * Registers the asset type, exposes its root to the field table and rejects a loaded asset without
 * one.
 */
#include "platform/behavior/BehaviorTreeAsset.h"

namespace engine {

HM_REGISTER(BehaviorTreeAsset);

void BehaviorTreeAsset::DescribeFields(FieldTable<BehaviorTreeAsset>& fields) {
    fields.Field("root", &BehaviorTreeAsset::_root);
}

std::shared_ptr<Task> BehaviorTreeAsset::CloneRoot() const {
    std::shared_ptr<Task> copy;
    // The codec copies into a separate pointer, so trees running the same asset do not share task
    // state.
    FieldCodec<std::shared_ptr<Task>>::Copy(copy, _root);
    return copy;
}

void BehaviorTreeAsset::OnAfterDeserialize(LoadContext& context) {
    if (_root) return;
    LoadContext::Scope scope(context, "root");
    context.Fail("a root task {\"type\": \"Sequence\", ...}");
}

}  // namespace engine
