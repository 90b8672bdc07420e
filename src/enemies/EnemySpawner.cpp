/*
 * Draws an entry by weight and instantiates its prefab with the spawner's position and rotation.
 * The draw and the spawn are separate steps, and an animation event can trigger both.
 */
#include "enemies/EnemySpawner.h"

#include <stdexcept>

#include "platform/animation/AnimationEvents.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

void EnemySpawner::DescribeFields(engine::FieldTable<EnemySpawner>& f) {
    f.Field("enemies", &EnemySpawner::enemies);
}

const EnemyChance& EnemySpawner::GetEnemy() const {
    // A reference cannot stand for "nothing", so an empty list throws; SpawnEnemy tests for it
    // before calling.
    if (enemies.empty()) throw std::logic_error("EnemySpawner has no enemies to choose from");
    float total = 0.0f;
    for (const EnemyChance& entry : enemies) total += entry.Chance;
    // With weights 1 and 3 the total is 4. A draw of 0.5 picks the first entry, since 1 > 0.5; a
    // draw of 2.5 passes it and picks the second, since 4 > 2.5.
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (const EnemyChance& entry : enemies) {
        sum += entry.Chance;
        // The strict comparison keeps a leading entry of weight 0 from winning a draw of 0.
        if (sum > r) {
            engine::Debug::Log("EnemySpawner chose " +
                               (entry.enemy ? entry.enemy->name() : std::string("none")));
            return entry;
        }
    }
    // Reached when no running sum exceeds the draw, as when all weights are zero.
    return enemies.front();
}

engine::GameObject* EnemySpawner::SpawnEnemy() {
    if (enemies.empty()) {
        engine::Debug::LogError(gameObject()->name() + ": the spawner has no enemies");
        return nullptr;
    }
    const EnemyChance& chosen = GetEnemy();
    // An entry without a prefab can still be drawn; it then spawns nothing.
    if (!chosen.enemy) return nullptr;
    engine::GameObject* object =
        engine::Instantiate(chosen.enemy, transform()->position(), transform()->rotation());
    if (object) object->SetName(chosen.enemy->name() + " #" + std::to_string(object->GetInstanceID()));
    return object;
}

void EnemySpawner::OnSpawnEnemyEvent() {
    SpawnEnemy();
}

HM_REGISTER_DERIVED(EnemySpawner, engine::Component);
// A level binds the spawner to its own moments through an animator whose clip calls this.
static const bool kSpawnEnemyEventRegistered =
    engine::AnimationEvents::Register<EnemySpawner>("SpawnEnemy", &EnemySpawner::OnSpawnEnemyEvent);
