#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
class ShapeRenderer;
template <typename T>
class FieldTable;
}  // namespace engine

namespace app {

// A trigger area that lights up while a character controller is inside it, and tells an animator
// (its "Fast" flag) about it.
class SandboxTriggerZone : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<SandboxTriggerZone>& fields);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool occupied() const { return _inside > 0; }
    engine::Color currentColor() const;

    engine::Color insideColor{1.0f, 0.55f, 0.2f, 1.0f};
    engine::ObjectRef<engine::Animator> animator;

private:
    void Refresh();

    engine::ShapeRenderer* _renderer = nullptr;
    engine::Color _outsideColor = engine::Color::White();
    int _inside = 0;
};

}  // namespace app
