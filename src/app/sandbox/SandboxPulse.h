#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace app {

// Swells its object by `amount`, a field that an animation curve drives; counts the animation's
// beat events.
class SandboxPulse : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<SandboxPulse>& fields);

    void Awake() override;
    void LateUpdate() override;
    void OnBeat();

    int beats() const { return _beats; }

    float amount = 0.0f;

private:
    engine::Vector3 _baseScale{1.0f};
    int _beats = 0;
};

}  // namespace app
