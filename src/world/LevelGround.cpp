#include "world/LevelGround.h"

#include "characters/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/NavigationGraphs.h"
#include "platform/physics/BoxCollider.h"

void LevelGround::DescribeFields(engine::FieldTable<LevelGround>& f) {
    f.Field("_size", &LevelGround::_size).Field("_pathService", &LevelGround::_pathService);
}

engine::BoxCollider* LevelGround::BoxCollider() {
    if (!_boxCollider) _boxCollider = GetComponent<engine::BoxCollider>();
    return _boxCollider.get();
}

int LevelGround::Width() const {
    return engine::Mathf::RoundToInt(_size.x);
}

int LevelGround::Depth() const {
    return engine::Mathf::RoundToInt(_size.y);
}

void LevelGround::OnEnable() {
    StartRoutine(CreatePathRoutine());
}

bool LevelGround::HasGridGraph() const {
    return _pathService && !_pathService->added().empty();
}

engine::Routine LevelGround::CreatePathRoutine() {
    // The rest of the scene (its obstacles among it) enters the physics world as the load
    // finishes; the scan waits for that.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[this] { return static_cast<bool>(_pathService); }};
    co_await engine::WaitUntil{[this] { return HasGridGraph(); }};
    SetAllDamagingObstaclesTriggers(false);
    CreatePath();
    SetAllDamagingObstaclesTriggers(true);
    for (Character* character : engine::FindObjectsOfType<Character>()) character->RefreshMoving();
    _initialized = true;
    OnInitialized.Raise();
}

void LevelGround::SetDimensions() {
    if (!HasGridGraph()) return;
    const engine::Vector3 center = transform()->position();
    const engine::Vector3 rotation = transform()->eulerAngles();
    for (engine::GridGraph* graph : _pathService->added()) {
        graph->SetDimensions(Width(), Depth(), 1.0f);
        graph->SetCenter(center);
        graph->SetRotation(rotation);
    }
}

void LevelGround::CreatePath() {
    SetDimensions();
    if (!_pathService) return;
    for (engine::GridGraph* graph : _pathService->added()) graph->Scan();
}

void LevelGround::SetAllDamagingObstaclesTriggers(bool /*trigger*/) {
    // Damaging obstacles (spikes) come with the hazards; until they exist there is no collider to
    // switch. The scan sees them solid, the characters walk into them as triggers.
}

HM_REGISTER(LevelGround);
