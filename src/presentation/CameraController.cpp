/*
 * Frames the level with an orthographic camera and then moves the rig along z after its target in
 * every LateUpdate. Instance finds or creates the rig, and Awake settles which one stays and looks
 * for a player again after each scene load. Refresh starts a level: SetupCamera works out the view
 * size and the z offset, and Follow uses that offset from then on. Shakes move only the camera's
 * local position, while following moves the rig.
 */
#include "presentation/CameraController.h"

#include <cmath>

#include "characters/PlayerCharacter.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "ui/UIController.h"
#include "util/Utils.h"

struct CameraControllerState {
    static void Reset() {
        // This forgets the rig without destroying it; the next Instance call searches the scene
        // again.
        CameraController::_instance.reset();
        CameraController::_shakeTween = {};
    }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&CameraControllerState::Reset);
    return true;
}();
}  // namespace

void CameraController::DescribeFields(engine::FieldTable<CameraController>& f) {
    f.Field("_target", &CameraController::_target)
        .Field("_cameraLocalMove", &CameraController::_cameraLocalMove)
        .Field("_camera", &CameraController::_camera)
        .Field("_cameraShakePresets", &CameraController::_cameraShakePresets);
}

// ---- settings ----

float CameraController::PosZ() {
    // tan(30°) is about 0.577, so the distance is about 86.6. From 50 up and 86.6 back, a view
    // tilted down by 30 degrees passes through the target.
    return HEIGHT / std::tan(ANGLE * engine::Mathf::Deg2Rad);
}

float CameraController::Gap() {
    return GameManager::GameSettings()->Gap();
}

float CameraController::playerScreenPosition() {
    return GameManager::GameSettings()->PlayerScreenPosition();
}

float CameraController::FollowSpeed() {
    return GameManager::GameSettings()->CameraFollowSpeed();
}

bool CameraController::HardSnap() {
    return GameManager::GameSettings()->HardSnapCamera();
}

// ---- the instance ----

CameraController* CameraController::Instance() {
    // The order is the cached rig, then one in the scene, then a new one from the template. The
    // result is null if the template is missing or has no such component, so callers check it.
    if (_instance) return _instance.get();
    if (auto* found = engine::FindObjectOfType<CameraController>()) {
        _instance = found;
        return found;
    }
    const auto* rig = engine::Resources::Load<engine::Prefab>(TemplatePath);
    engine::GameObject* made = rig ? engine::Instantiate(rig) : nullptr;
    // Awake may already have set the instance during Instantiate, and that choice is kept.
    if (made && !_instance) _instance = made->GetComponent<CameraController>();
    return _instance.get();
}

void CameraController::Awake() {
    if (!_instance) _instance = this;
    if (_instance.get() != this) {
        // The flag makes Start skip a rig that is about to be destroyed. Returning here also
        // leaves its token at zero, so OnDestroy has nothing to unsubscribe.
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    if (!_camera) _camera = GetComponentInChildren<engine::Camera>(true);
    // The handler captures this, so the subscription must end in OnDestroy, or a later scene load
    // would call into a destroyed rig.
    _sceneLoadedToken = engine::SceneManager::sceneLoaded().Subscribe(
        [this](const engine::Scene&, engine::LoadSceneMode) { FindTarget(); });
    FindTarget();
    engine::DontDestroyOnLoad(gameObject());
    engine::Debug::Log(gameObject()->name() + " loaded");
}

void CameraController::Start() {
    if (_duplicate) return;
    if (_target) SetupCamera();
    if (engine::Camera* camera = _camera.get()) {
        if (engine::Camera* ui = UIController::UICamera()) camera->AddToStack(ui);
    }
}

void CameraController::OnDestroy() {
    if (_sceneLoadedToken) engine::SceneManager::sceneLoaded().Unsubscribe(_sceneLoadedToken);
}

void CameraController::FindTarget() {
    // A target that is still there is kept, so a scene load doesn't replace the one given to
    // Refresh.
    if (_target) return;
    if (auto* player = engine::FindObjectOfType<PlayerCharacter>()) _target = player->transform();
    if (_target) Follow();
}

// ---- framing and following ----

void CameraController::SetupCamera() {
    engine::Camera* camera = _camera.get();
    if (!camera || !_target) return;
    camera->orthographic = true;
    camera->transform()->SetRotation(engine::Quat::Euler(ANGLE, 0.0f, 0.0f));
    const engine::Vector3 min = LevelController::LevelSizeMin, max = LevelController::LevelSizeMax;
    // An orthographic size is half the view's height, so the width is 2 * size * aspect. For a
    // level from x -10 to 10, a gap of 2 and an aspect of 0.5, the size is 22 / 1 = 22, and the
    // view is 22 wide.
    const float size = (std::abs(min.x - max.x) + Gap()) / (2.0f * camera->aspect());
    camera->orthographicSize = size;
    // At 30 degrees a view 2 * size high covers 4 * size of ground, hence the range from -2 to 2
    // sizes. A screen position of 0.5 gives no offset and centres the target; 0.25 with size 22
    // gives 22, which puts it a quarter of the way up.
    _offsetSize = engine::Mathf::Lerp(-2.0f * size, 2.0f * size, 1.0f - playerScreenPosition());
    const engine::Vector3 target = _target->position();
    // X and y are set only here; Follow keeps them, so the rig doesn't move sideways or up with
    // the target.
    transform()->SetPosition({(min.x + max.x) * 0.5f, target.y + HEIGHT, target.z - PosZ() + _offsetSize});
}

void CameraController::Follow() {
    if (!_target) return;
    const engine::Vector3 rig = transform()->position();
    const engine::Vector3 point(rig.x, rig.y, _target->position().z - PosZ() + _offsetSize);
    if (HardSnap())
        transform()->SetPosition(point);
    else
        transform()->SetPosition(
            engine::Vec3::MoveTowards(rig, point, FollowSpeed() * engine::Time::deltaTime));
}

void CameraController::LateUpdate() {
    if (_target) Follow();
}

void CameraController::Refresh(engine::Transform* target) {
    CameraController* rig = Instance();
    if (!rig) return;
    if (engine::Transform* slide = rig->_cameraLocalMove.get()) {
        // The slide part is pushed 5 units along z and eased back to local zero, so the effect is
        // separate from the rig's own position, which is set below.
        slide->SetPosition(slide->position() + engine::Vector3(0.0f, 0.0f, SlideInDistance));
        engine::Tweens::LocalMove(slide, engine::Vector3(0.0f), SlideInDuration).SetUpdate(true);
    }
    rig->_target = target;
    // This must come before Follow, which reads the offset computed here. With a null target both
    // return early and the rig stays where it is.
    rig->SetupCamera();
    rig->Follow();
}

// ---- shakes ----

const CameraShakePresets::ShakePreset* CameraController::GetPreset(CameraShakePresets::ShakeType type) const {
    // Without a preset asset the result is null, and Shake ignores a null preset.
    return _cameraShakePresets ? _cameraShakePresets->GetPreset(type) : nullptr;
}

const CameraShakePresets::ShakePreset* CameraController::GetPreset(float force) const {
    return _cameraShakePresets ? _cameraShakePresets->GetPreset(force) : nullptr;
}

const CameraShakePresets::ShakePreset* CameraController::GetPreset(const std::string& name) const {
    return _cameraShakePresets ? _cameraShakePresets->GetPreset(name) : nullptr;
}

void CameraController::Shake(CameraShakePresets::ShakeType type) {
    if (CameraController* rig = Instance()) Shake(rig->GetPreset(type));
}

void CameraController::Shake(float force) {
    if (CameraController* rig = Instance()) Shake(rig->GetPreset(force));
}

void CameraController::Shake(const CameraShakePresets::ShakePreset* preset) {
    CameraController* rig = Instance();
    if (!preset || !rig || !rig->_camera) return;
    // Two shakes would both write the camera's local position, so the running one ends first. It
    // may have stopped off centre, and the reset to zero keeps that displacement from staying in
    // the new shake.
    Utils::TryKill(_shakeTween);
    engine::Transform* camera = rig->_camera->transform();
    camera->SetLocalPosition(engine::Vector3(0.0f));
    _shakeTween = engine::Tweens::ShakePosition(camera, preset->_duration,
                                                preset->_strength * preset->_strengthMultiplier,
                                                preset->_vibrato, preset->_randomness, true);
}

HM_REGISTER(CameraController);
