#pragma once

#include <string>

#include "combat/ModifierBase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

class Character;

// A weapon of a character: it belongs to the nearest Character above it in the object tree. This
// is the part the character relies on: its name (the key of its modifier record), its own
// modifiers, the full modifier set and the attack-speed factor. The firing cycle, volleys,
// reach and line of sight come with the weapons.
class WeaponBase : public engine::Component {
public:
    const std::string& WeaponName() const { return _weaponName; }
    const ModifierList& BaseModifiers() const { return modifiers; }
    float CooldownTimeMultiplier() const { return _cooldownTimeMultiplier; }
    Character* Owner() const { return _owner.get(); }

    // The owner's modifiers followed by this weapon's record (seeded on first use).
    ModifierList GetModifiers() const;
    // Appends to / removes the first occurrence from this weapon's record, then refreshes.
    void AddModifiers(const ModifierList& added);
    void RemoveModifiers(const ModifierList& removed);
    // The cooldown factor: 1, plus 1 - value for every attack-speed modifier in force.
    virtual void RefreshModifiers();
    // Cancels a pending fire. The firing cycle comes with the weapons; until then nothing is ever
    // pending.
    virtual void CancelFire();

    void Awake() override;

    static void DescribeFields(engine::FieldTable<WeaponBase>& f);

protected:
    WeaponBase() = default;

    std::string _weaponName;
    ModifierList modifiers;
    float _cooldownTimeMultiplier = 0.0f;

private:
    engine::ObjectRef<Character> _owner;
};
