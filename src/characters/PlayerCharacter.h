#pragma once

#include "characters/Character.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

class Enemy;
class EnemyPointer;
class PlayerCharacterVfx;
class PlayerCharacterData;
class Weapon_MushroomHand;
class Weapon_MushroomHat;

// The character the player steers: it walks with the two movement axes and fires its hat weapon
// while walking; standing, it turns to its target and fires its hand weapon. It attacks only once
// it has moved or the weapon lock at the level start has passed.
class PlayerCharacter : public Character {
public:
    // How long after stopping the hat weapon keeps the role.
    static constexpr float WeaponSwitchTime = 0.05f;
    // The facing counts as on target within this many degrees.
    static constexpr float AimedAngle = 0.5f;

    ::PlayerCharacterData* PlayerCharacterData();
    Weapon_MushroomHand* MushroomHandWeapon() const { return _mushroomHandWeapon.get(); }
    Weapon_MushroomHat* MushroomHatWeapon() const { return _mushroomHatWeapon.get(); }
    Enemy* LastEnemy() const { return _lastEnemy.get(); }
    ::PlayerCharacterVfx* PlayerCharacterVfx() const { return _playerCharacterVfx.get(); }
    bool MovedOnce() const { return _movedOnce; }

    bool IsWalking() const { return _isWalking; }
    void IsWalking(bool value);
    int Charge();
    void Charge(int value);

    bool WasWalkingLastFrame = false;
    bool StartedWalkingThisFrame = false;
    bool StoppedWalkingThisFrame = false;
    bool SwitchedWalkingThisFrame = false;
    float StartedWalkingAt = 0.0f;
    float StoppedWalkingAt = 0.0f;

    // Nearest kept, unblocked or living enemy (see the .cpp); null when no enemy lives.
    Enemy* ChooseTarget();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<PlayerCharacter>& f);

protected:
    void Init() override;
    // The on-screen joystick's direction, read when the movement axes are still.
    virtual engine::Vector2 JoystickDirection() const;

private:
    void HandleMoving();
    void HandleAttacking();
    engine::Routine UnlockWeapons();

    float _maxDirectionHelperDistance = 1.0f;
    engine::ObjectRef<Weapon_MushroomHand> _mushroomHandWeapon;
    engine::ObjectRef<Weapon_MushroomHat> _mushroomHatWeapon;
    engine::ObjectRef<Enemy> _lastEnemy;
    engine::ObjectRef<EnemyPointer> _enemyPointer;
    engine::ObjectRef<::PlayerCharacterVfx> _playerCharacterVfx;
    bool _isWalking = false;
    bool _movedOnce = false;
    engine::SubscriptionToken _handFiredToken = 0;
};
