/*
 * Resolves layer names to engine layers and lists the asset's fields by name. The layer getters
 * keep no cached result, so they follow the current name strings. DescribeFields ties each name to
 * its member, which lets generic code reach the fields without knowing this class.
 */
#include "flow/GameSettings.h"

#include "characters/PlayerCharacterData.h"
#include "platform/assets/Prefab.h"

// Gives the layer's number, not a mask; code that filters by mask needs ObstaclesLayerMask()
// instead.
int GameSettings::ObstaclesLayerIndex() const {
    return engine::LayerMask::NameToLayer(_obstaclesLayerName);
}
int GameSettings::WallsLayerIndex() const {
    return engine::LayerMask::NameToLayer(_wallsLayerName);
}
int GameSettings::SpikesLayerIndex() const {
    return engine::LayerMask::NameToLayer(_spikesLayerName);
}
int GameSettings::WaterLayerIndex() const {
    return engine::LayerMask::NameToLayer(_waterLayerName);
}

// Built from the same name as ObstaclesLayerIndex(), so the two refer to the same layer. GetMask
// takes a list of names, here with one entry.
engine::LayerMask GameSettings::ObstaclesLayerMask() const {
    return engine::LayerMask::GetMask({_obstaclesLayerName});
}

// Being a member, it may take pointers to the private fields. The names repeat the members'
// spelling, so `oneHeartValue` and the two super power lists stand without the leading underscore.
// A new field needs a line here as well as its declaration and getter, or the table will not know
// it.
void GameSettings::DescribeFields(engine::FieldTable<GameSettings>& f) {
    f.Field("_gap", &GameSettings::_gap)
        .Field("_playerScreenPosition", &GameSettings::_playerScreenPosition)
        .Field("_cameraFollowSpeed", &GameSettings::_cameraFollowSpeed)
        .Field("_hardSnapCamera", &GameSettings::_hardSnapCamera)
        .Field("_joystickSensitivity", &GameSettings::_joystickSensitivity)
        .Field("_pickableScatterRadius", &GameSettings::_pickableScatterRadius)
        .Field("_pickableJumpPower", &GameSettings::_pickableJumpPower)
        .Field("_pickableJumpDuration", &GameSettings::_pickableJumpDuration)
        .Field("_coinTemplate", &GameSettings::_coinTemplate)
        .Field("_healthPickableTemplate", &GameSettings::_healthPickableTemplate)
        .Field("oneHeartValue", &GameSettings::oneHeartValue)
        .Field("_chargeTemplate", &GameSettings::_chargeTemplate)
        .Field("_isShowCharge", &GameSettings::_isShowCharge)
        .Field("_isShowCoins", &GameSettings::_isShowCoins)
        .Field("_showingCoinsCount", &GameSettings::_showingCoinsCount)
        .Field("_levelUpPickableBonusTemplate", &GameSettings::_levelUpPickableBonusTemplate)
        .Field("_playerStartLevelLockWeaponsTime", &GameSettings::_playerStartLevelLockWeaponsTime)
        .Field("superPowerHandModifiers", &GameSettings::superPowerHandModifiers)
        .Field("superPowerHatModifiers", &GameSettings::superPowerHatModifiers)
        .Field("_superModeTime", &GameSettings::_superModeTime)
        .Field("_playerProjectilesLayerMask", &GameSettings::_playerProjectilesLayerMask)
        .Field("_enemiesProjectilesLayerMask", &GameSettings::_enemiesProjectilesLayerMask)
        .Field("_obstaclesLayerName", &GameSettings::_obstaclesLayerName)
        .Field("_wallsLayerName", &GameSettings::_wallsLayerName)
        .Field("_spikesLayerName", &GameSettings::_spikesLayerName)
        .Field("_waterLayerName", &GameSettings::_waterLayerName)
        .Field("_cheatsPanelKey", &GameSettings::_cheatsPanelKey)
        .Field("_cheatsPanelTemplate", &GameSettings::_cheatsPanelTemplate)
        .Field("_minDistanceToOccupiedPoint", &GameSettings::_minDistanceToOccupiedPoint)
        .Field("_playerCharacterData", &GameSettings::_playerCharacterData)
        .Field("_pools", &GameSettings::_pools);
}

HM_REGISTER(GameSettings);
