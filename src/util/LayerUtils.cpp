/*
 * Picks one of two projectile layer masks from the global settings by the firing side.
 */
#include "util/LayerUtils.h"

#include "flow/GameManager.h"

engine::LayerMask LayerUtils::GetProjectilesLayerMask(bool isPlayer) {
    const GameSettings* settings = GameManager::GameSettings();
    return isPlayer ? settings->PlayerProjectilesLayerMask() : settings->EnemiesProjectilesLayerMask();
}
