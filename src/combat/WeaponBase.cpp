#include "combat/WeaponBase.h"

#include <algorithm>

#include "characters/Character.h"
#include "combat/IAttackSpeedModifier.h"

void WeaponBase::DescribeFields(engine::FieldTable<WeaponBase>& f) {
    f.Field("_weaponName", &WeaponBase::_weaponName).Field("modifiers", &WeaponBase::modifiers);
}

void WeaponBase::Awake() {
    _owner = GetComponentInParent<Character>();
}

ModifierList WeaponBase::GetModifiers() const {
    Character* owner = Owner();
    if (!owner) return modifiers;
    ModifierList all = owner->Modifiers();
    const ModifierList& own = owner->GetWeaponModifiers(*this).modifiers;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

void WeaponBase::AddModifiers(const ModifierList& added) {
    if (Character* owner = Owner()) {
        ModifierList& record = owner->GetWeaponModifiers(*this).modifiers;
        record.insert(record.end(), added.begin(), added.end());
    }
    RefreshModifiers();
}

void WeaponBase::RemoveModifiers(const ModifierList& removed) {
    if (Character* owner = Owner()) {
        ModifierList& record = owner->GetWeaponModifiers(*this).modifiers;
        for (const auto& modifier : removed) {
            auto found = std::find(record.begin(), record.end(), modifier);
            if (found != record.end()) record.erase(found);
        }
    }
    RefreshModifiers();
}

void WeaponBase::RefreshModifiers() {
    _cooldownTimeMultiplier = 1.0f;
    for (const auto& modifier : GetModifiers()) {
        if (auto* attackSpeed = dynamic_cast<const IAttackSpeedModifier*>(modifier.get()))
            _cooldownTimeMultiplier += 1.0f - attackSpeed->AttackSpeedModifier();
    }
}

void WeaponBase::CancelFire() {}

HM_REGISTER(WeaponBase);
