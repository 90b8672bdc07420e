#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace app {

// Shows the tween service at work: the object bobs up and down for ever and turns a full circle
// on each trip. Both tweens die with the transform.
class SandboxTweenMarker : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<SandboxTweenMarker>& fields);

    void Start() override;

    float height = 1.0f;
    float duration = 1.0f;

private:
    engine::TweenHandle _bob;
    engine::TweenHandle _turn;
};

}  // namespace app
