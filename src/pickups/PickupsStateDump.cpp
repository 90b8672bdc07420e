// The pick-ups' part of the state dump: "pickups": {"coins", "hearts", "charges", "levelUps"},
// the pick-ups of each kind that are out on the field.
#include "pickups/ChargePickableBonus.h"
#include "pickups/CoinPickableBonus.h"
#include "pickups/HealthPickableBonus.h"
#include "pickups/LevelUpPickableBonus.h"
#include "platform/core/StateDump.h"

namespace {

void WritePickups(nlohmann::ordered_json& root) {
    nlohmann::ordered_json block;
    block["coins"] = CoinPickableBonus::All().size();
    block["hearts"] = HealthPickableBonus::All().size();
    block["charges"] = ChargePickableBonus::SpawnedCharges().size();
    block["levelUps"] = LevelUpPickableBonus::All().size();
    root["pickups"] = std::move(block);
}

const bool g_registered = [] {
    engine::StateDump::AddWriter(&WritePickups);
    return true;
}();

}  // namespace
