/*
 * Holds the tuning values that the rest of the game reads through const getters. The values sit in
 * private members with initial values, and DescribeFields exposes those members by name to the
 * engine's field table. Small values are returned by copy, while strings and lists come as const
 * references that stay valid only as long as the asset does. Layers are stored by name and turned
 * into indices or a mask on request.
 */
#pragma once

#include <string>
#include <vector>

#include "combat/ModifierBase.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathUtil.h"

// Declared outside the class because the getter of the same name hides it inside; the `::` in the
// members below reaches this type.
class PlayerCharacterData;
namespace engine {
// A declaration is enough here, as the header only holds pointers to prefabs.
class Prefab;
}

// The one global tuning asset ("Game Settings"), read through GameManager::GameSettings().
// Read-only at run time: every field has a getter named after it.
class GameSettings : public engine::DataAsset {
public:
    float Gap() const { return _gap; }
    float PlayerScreenPosition() const { return _playerScreenPosition; }
    float CameraFollowSpeed() const { return _cameraFollowSpeed; }
    bool HardSnapCamera() const { return _hardSnapCamera; }
    float JoystickSensitivity() const { return _joystickSensitivity; }
    engine::Vector2 PickableScatterRadius() const { return _pickableScatterRadius; }
    float PickableJumpPower() const { return _pickableJumpPower; }
    float PickableJumpDuration() const { return _pickableJumpDuration; }
    // Null until a template is set, as for the other templates, so callers must be ready for that.
    // The prefab is handed out as const, though it is stored as non-const.
    const engine::Prefab* CoinTemplate() const { return _coinTemplate; }
    const engine::Prefab* HealthPickableTemplate() const { return _healthPickableTemplate; }
    float OneHeartValue() const { return oneHeartValue; }
    const engine::Prefab* ChargeTemplate() const { return _chargeTemplate; }
    bool IsShowCharge() const { return _isShowCharge; }
    bool IsShowCoins() const { return _isShowCoins; }
    int ShowingCoinsCount() const { return _showingCoinsCount; }
    const engine::Prefab* LevelUpPickableBonusTemplate() const { return _levelUpPickableBonusTemplate; }
    float PlayerStartLevelLockWeaponsTime() const { return _playerStartLevelLockWeaponsTime; }
    // A reference to the asset's own list, not a copy; it is empty unless the asset fills it.
    const ModifierList& SuperPowerHandModifiers() const { return superPowerHandModifiers; }
    const ModifierList& SuperPowerHatModifiers() const { return superPowerHatModifiers; }
    float SuperModeTime() const { return _superModeTime; }
    engine::LayerMask PlayerProjectilesLayerMask() const { return _playerProjectilesLayerMask; }
    engine::LayerMask EnemiesProjectilesLayerMask() const { return _enemiesProjectilesLayerMask; }
    const std::string& ObstaclesLayerName() const { return _obstaclesLayerName; }
    const std::string& WallsLayerName() const { return _wallsLayerName; }
    const std::string& SpikesLayerName() const { return _spikesLayerName; }
    const std::string& WaterLayerName() const { return _waterLayerName; }
    float MinDistanceToOccupiedPoint() const { return _minDistanceToOccupiedPoint; }
    // Null until it is set. Handed out as const, so a reader cannot change the shared character
    // data through it.
    const ::PlayerCharacterData* PlayerCharacterData() const { return _playerCharacterData; }
    // The list is const but the prefabs in it are not. GameManager::BeforeInit instantiates each
    // entry and skips null ones.
    const std::vector<engine::Prefab*>& Pools() const { return _pools; }

    // Looked up from the layer names on every read.
    int ObstaclesLayerIndex() const;
    int WallsLayerIndex() const;
    int SpikesLayerIndex() const;
    int WaterLayerIndex() const;
    // Only the obstacle layer is offered as a mask; walls, spikes and water are given as indices.
    engine::LayerMask ObstaclesLayerMask() const;

    // Debug fields, public without getters. The key is named as the input system names keys.
    std::string _cheatsPanelKey = "Backquote";
    engine::Prefab* _cheatsPanelTemplate = nullptr;

    // Must list each field that is to be reached by name, including the two public debug fields.
    static void DescribeFields(engine::FieldTable<GameSettings>& f);

private:
    // These initial values hold for an object whose fields have not been set.
    float _gap = 1.0f;
    float _playerScreenPosition = 0.4f;
    float _cameraFollowSpeed = 0.4f;
    bool _hardSnapCamera = true;
    float _joystickSensitivity = 0.0f;
    engine::Vector2 _pickableScatterRadius{4.0f, 6.0f};
    float _pickableJumpPower = 4.0f;
    float _pickableJumpDuration = 0.7f;
    engine::Prefab* _coinTemplate = nullptr;
    engine::Prefab* _healthPickableTemplate = nullptr;
    float oneHeartValue = 0.05f;
    engine::Prefab* _chargeTemplate = nullptr;
    bool _isShowCharge = true;
    bool _isShowCoins = true;
    int _showingCoinsCount = 2;
    engine::Prefab* _levelUpPickableBonusTemplate = nullptr;
    float _playerStartLevelLockWeaponsTime = 1.0f;
    ModifierList superPowerHandModifiers;
    ModifierList superPowerHatModifiers;
    float _superModeTime = 0.0f;
    engine::LayerMask _playerProjectilesLayerMask;
    engine::LayerMask _enemiesProjectilesLayerMask;
    // Layer names must match the engine's layer names, because the index getters look them up by
    // this text.
    std::string _obstaclesLayerName = "Obstacle";
    std::string _wallsLayerName = "Wall";
    std::string _spikesLayerName = "Spikes";
    std::string _waterLayerName = "Water";
    float _minDistanceToOccupiedPoint = 1.0f;
    ::PlayerCharacterData* _playerCharacterData = nullptr;
    // Raw pointers: destroying the settings does not destroy the prefabs.
    std::vector<engine::Prefab*> _pools;
};
