/*
 * Spawns pooled hearts, splitting a large recovery into several, and heals the hero on contact.
 * Each heart carries its own fraction of max health, set right after it leaves the pool. OnSpawn
 * and OnDespawn maintain the static _all list that CollectAll uses to send the hearts to the hero.
 */
#include "pickups/HealthPickableBonus.h"

#include <cmath>

#include "characters/PlayerCharacter.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"
#include "util/Utils.h"
#include "world/SpawnsRoot.h"

struct HealthPickableBonusReset {
    static void Reset() { HealthPickableBonus::_all.clear(); }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&HealthPickableBonusReset::Reset);
    return true;
}();
}  // namespace

HealthPickableBonus* HealthPickableBonus::SpawnHealth(const engine::Vector3& position, float part) {
    const GameSettings* settings = GameManager::GameSettings();
    if (!settings || !settings->HealthPickableTemplate()) return nullptr;
    auto* heart = engine::Pools::SpawnAs<HealthPickableBonus>(settings->HealthPickableTemplate(), position,
                                                              engine::Quat::Identity(),
                                                              SpawnsRoot::Get("HealthPickableBonus"));
    if (heart) heart->healthRecoveryPart = part;
    return heart;
}

void HealthPickableBonus::SpawnHealthWithAnimation(const engine::Vector3& position, float part) {
    const GameSettings* settings = GameManager::GameSettings();
    const float oneHeart = settings ? settings->OneHeartValue() : 0.0f;
    // With a one-heart value of 0.1, a part of 0.35 floors to 3 hearts of about 0.117 each, and a
    // part of 0.05 becomes one heart of 0.05. A heart value of zero skips the division and also
    // gives one heart.
    const int hearts = oneHeart > 0.0f ? static_cast<int>(std::floor(part / oneHeart)) : 0;
    const int count = hearts > 0 ? hearts : 1;
    for (int i = 0; i < count; ++i) {
        if (HealthPickableBonus* heart = SpawnHealth(position, part / static_cast<float>(count)))
            heart->PlaySpawnAnimation();
    }
}

void HealthPickableBonus::CollectAll() {
    // Walks a copy, because a heart that despawns during the loop erases itself from _all.
    const std::vector<HealthPickableBonus*> hearts = _all;
    for (HealthPickableBonus* heart : hearts) heart->MoveToPlayer(true);
}

void HealthPickableBonus::Activate() {
    if (::PlayerCharacter* player = LevelController::PlayerCharacter()) {
        // Rounding down happens per heart. At max health 55, two hearts of 0.1 restore 5 each, 10
        // together, while a single heart of 0.2 restores 11.
        const int restored =
            static_cast<int>(std::floor(healthRecoveryPart * static_cast<float>(player->MaxHealth())));
        player->SetNewHealth(player->Health() + restored, true, false);
    }
    // Comes last because the base version gives the heart back to its pool. A missing hero skips
    // only the healing.
    PickableBonus::Activate();
}

void HealthPickableBonus::OnSpawn() {
    PickableBonus::OnSpawn();
    _all.push_back(this);
}

void HealthPickableBonus::OnDespawn() {
    PickableBonus::OnDespawn();
    Utils::RemoveIfContains(_all, this);
}

void HealthPickableBonus::DescribeFields(engine::FieldTable<HealthPickableBonus>& f) {
    f.Field("healthRecoveryPart", &HealthPickableBonus::healthRecoveryPart);
}

HM_REGISTER_DERIVED(HealthPickableBonus, PickableBonus);
