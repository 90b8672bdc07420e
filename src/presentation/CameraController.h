#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/tween/TweenHandle.h"
#include "presentation/CameraShakePresets.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// The one game camera rig, kept across scene loads: it frames the level's whole width, looks down
// at 30 degrees and follows the player along the depth axis only; anything may shake it.
class CameraController : public engine::Component {
public:
    static constexpr float ANGLE = 30.0f;
    static constexpr float HEIGHT = 50.0f;
    static constexpr const char* TemplatePath = "Prefabs/CameraController";
    // How far the camera slides in at a level start, and for how long.
    static constexpr float SlideInDistance = 5.0f;
    static constexpr float SlideInDuration = 1.6f;

    // 50 / tan(30°): the horizontal distance at which the camera looks at its target.
    static float PosZ();
    static float Gap();
    static float playerScreenPosition();
    static float FollowSpeed();
    static bool HardSnap();

    // Found in the scene, or made from the rig template.
    static CameraController* Instance();
    // Level start: slide in, take the target, frame the level.
    static void Refresh(engine::Transform* target);
    static void Shake(CameraShakePresets::ShakeType type);
    static void Shake(float force);
    static void Shake(const CameraShakePresets::ShakePreset* preset);

    const CameraShakePresets::ShakePreset* GetPreset(CameraShakePresets::ShakeType type) const;
    const CameraShakePresets::ShakePreset* GetPreset(float force) const;
    const CameraShakePresets::ShakePreset* GetPreset(const std::string& name) const;

    engine::Camera* Camera() const { return _camera.get(); }
    engine::Transform* Target() const { return _target.get(); }
    float OffsetSize() const { return _offsetSize; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<CameraController>& f);

private:
    friend struct CameraControllerState;
    static inline engine::ObjectRef<CameraController> _instance;
    static inline engine::TweenHandle _shakeTween;

    void FindTarget();
    void SetupCamera();
    void Follow();

    engine::ObjectRef<engine::Transform> _target;
    engine::ObjectRef<engine::Transform> _cameraLocalMove;
    engine::ObjectRef<engine::Camera> _camera;
    CameraShakePresets* _cameraShakePresets = nullptr;
    float _offsetSize = 0.0f;
    engine::SubscriptionToken _sceneLoadedToken = 0;
    bool _duplicate = false;
};
