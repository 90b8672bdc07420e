#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace app {

// The sandbox's figure: walks on the ground plane with the movement axes and faces where it goes.
class SandboxWalker : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<SandboxWalker>& fields);

    void Update() override;

    float speed = 3.0f;
    float turnSpeed = 720.0f;  // degrees per second
};

}  // namespace app
