/*
 * Creates charge pick-ups by copying the settings' template and passes their value to the hero's
 * data when they are taken. Pieces dropped with the animation also go into a static list, which
 * OnDestroy trims and a registered engine reset clears.
 */
#include "pickups/ChargePickableBonus.h"

#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Engine.h"
#include "util/Utils.h"

struct ChargePickableBonusReset {
    static void Reset() { ChargePickableBonus::spawnedCharges.clear(); }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&ChargePickableBonusReset::Reset);
    return true;
}();
}  // namespace

ChargePickableBonus* ChargePickableBonus::SpawnCharge(const engine::Vector3& position, int value) {
    const GameSettings* settings = GameManager::GameSettings();
    // Without settings or a template nothing is created, so callers have to expect null.
    if (!settings || !settings->ChargeTemplate()) return nullptr;
    auto* charge = engine::InstantiateAs<ChargePickableBonus>(settings->ChargeTemplate(), position,
                                                              engine::Quat::Identity());
    if (!charge) return nullptr;
    charge->_chargeValue = value;
    // A copy gets no pool call; this is its fresh start.
    charge->OnSpawn();
    return charge;
}

void ChargePickableBonus::SpawnChargeWithAnimation(const engine::Vector3& position, int value) {
    ChargePickableBonus* charge = SpawnCharge(position, value);
    if (!charge) return;
    charge->PlaySpawnAnimation();
    // This is the one place that adds to the list; a piece made by SpawnCharge alone is not in
    // SpawnedCharges().
    spawnedCharges.push_back(charge);
}

void ChargePickableBonus::Activate() {
    isMovingToPlayer = false;
    // No pool owns it, so this destroys it.
    RemoveBonusFromScene();
    if (PlayerCharacterData* data = LevelController::PlayerCharacterData()) data->AddCharge(_chargeValue);
}

void ChargePickableBonus::OnDestroy() {
    PickableBonus::OnDestroy();
    // The list holds raw pointers, so a destroyed piece has to leave it. Pieces that never joined
    // come through here too, hence the conditional removal.
    Utils::RemoveIfContains(spawnedCharges, this);
}

void ChargePickableBonus::DescribeFields(engine::FieldTable<ChargePickableBonus>& f) {
    f.Field("_chargeValue", &ChargePickableBonus::_chargeValue);
}

HM_REGISTER_DERIVED(ChargePickableBonus, PickableBonus);
