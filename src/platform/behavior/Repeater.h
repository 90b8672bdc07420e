#pragma once

#include "platform/behavior/Decorator.h"

namespace engine {

// Runs its child `count` times, or for ever with `repeatForever`, one run per tick; ends with the
// last run's result, or at once with failure when `endOnFailure` is set and a run fails.
// In content: {"type": "Repeater", "count": 3, "repeatForever": false, "endOnFailure": false}.
class Repeater : public Decorator {
public:
    static void DescribeFields(FieldTable<Repeater>& fields);

    void Begin() override;
    bool ChildFinished(TaskStatus status) override;
    void OnAfterDeserialize(LoadContext& context) override;

    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;

private:
    int _runs = 0;
};

}  // namespace engine
