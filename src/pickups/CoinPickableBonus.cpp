/*
 * Spawns coins from a pool and pays out their value when the hero takes them. OnSpawn and
 * OnDespawn keep the static _all list in step with the coins in play, and CollectAll walks that
 * list to send them to the hero. Contact ends in Activate, which credits the money, plays the
 * sound and gives the coin back.
 */
#include "pickups/CoinPickableBonus.h"

#include "characters/PlayerCharacterData.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"
#include "presentation/AudioController.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"
#include "util/Utils.h"
#include "world/SpawnsRoot.h"

struct CoinPickableBonusReset {
    static void Reset() { CoinPickableBonus::_all.clear(); }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&CoinPickableBonusReset::Reset);
    return true;
}();
}  // namespace

CoinPickableBonus* CoinPickableBonus::SpawnCoin(const engine::Vector3& position, int reward) {
    const GameSettings* settings = GameManager::GameSettings();
    if (!settings || !settings->CoinTemplate()) return nullptr;
    auto* coin = engine::Pools::SpawnAs<CoinPickableBonus>(
        settings->CoinTemplate(), position, engine::Quat::Identity(), SpawnsRoot::Get("CoinPickableBonus"));
    // Set on each spawn, because a reused coin would otherwise still carry the value of its last
    // use.
    if (coin) coin->_coinsValue = reward;
    return coin;
}

CoinPickableBonus* CoinPickableBonus::SpawnCoinWithAnimation(const engine::Vector3& position, int reward) {
    CoinPickableBonus* coin = SpawnCoin(position, reward);
    if (coin) coin->PlaySpawnAnimation();
    return coin;
}

void CoinPickableBonus::CollectAll() {
    // A flight that starts at once may collect and so despawn a coin: walk a copy.
    const std::vector<CoinPickableBonus*> coins = _all;
    for (CoinPickableBonus* coin : coins) coin->MoveToPlayer(true);
}

void CoinPickableBonus::Activate() {
    // The wallet and the run's data are credited independently. If either is absent it is skipped,
    // and the coin is removed all the same.
    if (Hollowmere::WalletDataManager* wallet = Hollowmere::Player::Wallet())
        wallet->Coins(wallet->Coins() + _coinsValue);
    if (PlayerCharacterData* data = LevelController::PlayerCharacterData())
        data->AddCollectedMoney(_coinsValue);
    AudioController::PlayCoinSound();
    isMovingToPlayer = false;
    RemoveBonusFromScene();
}

void CoinPickableBonus::OnSpawn() {
    PickableBonus::OnSpawn();
    _all.push_back(this);
}

void CoinPickableBonus::OnDespawn() {
    PickableBonus::OnDespawn();
    // Also reached when a coin is destroyed, since the base OnDestroy calls the virtual OnDespawn;
    // _all then keeps no pointer to it.
    Utils::RemoveIfContains(_all, this);
}

void CoinPickableBonus::DescribeFields(engine::FieldTable<CoinPickableBonus>& f) {
    f.Field("_coinsValue", &CoinPickableBonus::_coinsValue);
}

HM_REGISTER_DERIVED(CoinPickableBonus, PickableBonus);
