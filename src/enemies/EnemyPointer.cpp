/*
 * Creates the target marker from a shared template, places it on a character and switches it on or
 * off. The template is loaded on demand, and visibility is simply the active state of the marker's
 * object.
 */
#include "enemies/EnemyPointer.h"

#include "characters/Character.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "world/SpawnsRoot.h"

const engine::Prefab* EnemyPointer::Template() {
    // A failed load leaves the reference empty, so the next call tries again.
    if (!_template) _template = engine::Resources::Load<engine::Prefab>(PathInResources);
    return _template;
}

EnemyPointer* EnemyPointer::Create() {
    const engine::Prefab* prefab = Template();
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::Instantiate(prefab);
    if (!object) return nullptr;
    // Reparenting keeps the world placement.
    if (engine::Transform* root = SpawnsRoot::Get("EnemyPointer")) object->transform()->SetParent(root, true);
    return object->GetComponent<EnemyPointer>();
}

void EnemyPointer::PointTo(const Character& character) {
    Visible(true);
    // The position is copied once, so a moving target needs a new call to keep the marker on it.
    transform()->SetPosition(character.transform()->position());
}

bool EnemyPointer::Visible() const {
    return gameObject()->activeSelf();
}

void EnemyPointer::Visible(bool value) {
    // Repeated calls with the same value leave the object untouched.
    if (gameObject()->activeSelf() != value) gameObject()->SetActive(value);
}

HM_REGISTER_DERIVED(EnemyPointer, engine::Component);
