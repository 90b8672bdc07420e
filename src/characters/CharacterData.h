#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/ModifierBase.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Event.h"

class AbilityBase;

// The tuning of one kind of character. A character never changes its authored asset: it plays on
// a copy (its live data), which also holds what grows during play: current health, the modifiers
// of picked abilities, one modifier record per weapon and the picks themselves.
class CharacterData : public engine::DataAsset {
public:
    enum class MovingType : int32_t { Walk = 0, Soar = 1, Free = 2 };

    // The modifiers of one weapon, keyed by the weapon's name.
    class WeaponModifiers : public engine::Serializable {
    public:
        WeaponModifiers() = default;
        explicit WeaponModifiers(std::string name) : weaponName(std::move(name)) {}

        std::string weaponName;
        ModifierList modifiers;

        static void DescribeFields(engine::FieldTable<WeaponModifiers>& f);
    };

    // Raised on every write of CurrentHealth, changed or not.
    engine::Event<> OnHealthChanged;

    bool _canBeHeadshot = true;
    int _maxHealth = 300;
    MovingType _moveType = MovingType::Walk;
    float _moveSpeed = 3.0f;
    float _turnSpeedMoving = 720.0f;
    float _turnSpeedAttack = 1020.0f;
    ModifierList _modifiers;
    // Shared pointers keep a record where it is while more are added.
    std::vector<std::shared_ptr<WeaponModifiers>> _weaponModifiers;
    // One entry per pick, in pick order.
    std::vector<AbilityBase*> pickedAbilities;

    int CurrentHealth() const { return _currentHealth; }
    // Stores the value as given (no clamp).
    void SetCurrentHealth(int value);
    // Current over max health, clamped to 0..1.
    float Health01() const;

    // The record of that weapon name (exact, case-sensitive), made empty on first request.
    WeaponModifiers& GetOrCreateWeaponModifiers(const std::string& weaponName);
    bool HasWeaponModifiers(const std::string& weaponName) const;

    static void DescribeFields(engine::FieldTable<CharacterData>& f);

private:
    WeaponModifiers* FindWeaponModifiers(const std::string& weaponName) const;

    int _currentHealth = 0;
};
