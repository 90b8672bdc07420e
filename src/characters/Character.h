#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"

namespace engine {
template <typename T>
class FieldTable;
class Animator;
class CharacterController;
}  // namespace engine
class AbilityBase;
class CharacterCanvas;
class CharacterMovement;
class WeaponBase;
class Weapon_Melee;

// Every fighting figure of a level: its health through its live data, damage, headshots and the
// death sequence, its weapons and their roles, picked abilities and per-weapon modifiers, walking
// orders, and the animation parameters all characters share. A character registers itself with
// the running level when it is created.
class Character : public engine::Component {
public:
    // (dying character, killer or null); raised once.
    engine::Event<Character*, Character*> OnDie;
    engine::Event<Character*> OnCharacterDestroy;

    // Seconds after death until a character without a death effect is removed.
    static constexpr float DestroyDelayAfterDeath = 2.0f;

    // The data the character really plays on: the episode's player data for the player, else a
    // private copy of the authored data made on first use. Null without authored data.
    virtual CharacterData* CharacterDataInstance();
    virtual void CharacterDataInstance(std::unique_ptr<CharacterData> data);

    int Health();
    int MaxHealth();
    void MaxHealth(int value);
    bool Dead = false;
    bool Alive() const { return !Dead; }
    bool IsPlayer() const;
    // Centre of the controller's bounds: where weapons aim and look.
    engine::Vector3 Center() const;
    bool CanBeHeadshot();
    virtual float GetMoveSpeed();
    virtual float GetTurnMovingSpeed();
    virtual float GetTurnAttackSpeed();
    CharacterData::MovingType MovingType();
    // Stores the type in the live data, then RefreshMoving.
    void MovingType(CharacterData::MovingType type);
    const std::vector<AbilityBase*>& PickedAbilities();
    const ModifierList& Modifiers();
    const std::vector<engine::ObjectRef<WeaponBase>>& Weapons() const { return _weapons; }
    Weapon_Melee* MeleeWeapon();
    WeaponBase* MainWeapon();
    WeaponBase* SecondaryWeapon();
    bool AnimDeath() const;
    void AnimDeath(bool value);
    bool AnimWalk() const;
    void AnimWalk(bool value);
    CharacterMovement* GetCharacterMovement() const { return characterMovement.get(); }
    Character* LastDamageSource() const { return _lastDamageSource.get(); }
    float LatestHeadShotTime() const { return _latestHeadShotTime; }
    engine::CharacterController* Controller() const { return _characterController.get(); }
    engine::Animator* BodyAnimator() const { return _bodyAnimator.get(); }

    virtual void TakeDamage(Character* source, int amount, const engine::Vector3& hitVector, bool critical);
    virtual void Headshot(Character* source, float hitVector);
    // Clamps to 0..MaxHealth, shows the change, dies at 0.
    void SetNewHealth(int value, bool animate, bool critical);
    void Heal(int amount);
    void IncreaseMaxHealth(int amount);
    void RegisterHeadShot();
    void AddAbility(AbilityBase* ability);
    // The live data's record of that weapon, seeded with the weapon's own modifiers when made.
    CharacterData::WeaponModifiers& GetWeaponModifiers(const WeaponBase& weapon);
    template <typename T>
    T* GetWeaponByType() const {
        for (const auto& weapon : _weapons) {
            if (auto* typed = dynamic_cast<T*>(weapon.get())) return typed;
        }
        return nullptr;
    }
    // Stops the main weapon's pending fire and walks towards the target.
    void MoveTo(const engine::Vector3& target);
    void RefreshMoving();
    void RefreshWeapons();
    void Refresh();
    void SetTeleportVFX(float value);
    // Authoring aid: fills the references from the object tree.
    void Setup();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Character>& f);

protected:
    Character() = default;

    // The subclass's own set-up, before the first frame.
    virtual void Init() = 0;
    virtual void Die();
    virtual void OnDamageTaken(Character* source);

    // Where the floating texts join: a health change ("-30", "25") or "HEADSHOT" that follows the
    // character. The floating-text effects fill this in.
    virtual void ShowFloatingText(const std::string& text, bool critical);
    // The headshot shakes the camera.
    virtual void ShakeCameraOnHeadshot();

    std::vector<engine::ObjectRef<WeaponBase>> _weapons;
    engine::ObjectRef<engine::Animator> _generalAnimator;
    engine::ObjectRef<engine::Animator> _bodyAnimator;
    engine::ObjectRef<engine::CharacterController> _characterController;
    engine::ObjectRef<CharacterCanvas> _characterCanvas;
    engine::ObjectRef<CharacterMovement> characterMovement;

private:
    void SetHurtTrigger();
    void OnKilledSomeone();
    void ApplyModifiers(const ModifierList& modifiers);

    CharacterData* _characterData = nullptr;
    float _latestHeadShotTime = 0.0f;
    engine::ObjectRef<Weapon_Melee> _meleeWeapon;
    engine::ObjectRef<WeaponBase> _mainWeapon;
    engine::ObjectRef<WeaponBase> _secondaryWeapon;
    engine::ObjectRef<Character> _lastDamageSource;
    // The enemy's own copy; the player's data belongs to the running level.
    std::unique_ptr<CharacterData> _characterDataInstance;
    engine::ObjectRef<CharacterData> _liveData;
};
