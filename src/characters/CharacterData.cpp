/*
 * Holds the part of a character's data that runs as code: writing health and telling listeners,
 * turning it into a fraction, and keeping one modifier record per weapon name. The two accessors
 * for weapon records share one search, so they agree on what counts as a match. The rest makes the
 * types and their fields known to the asset system by name.
 */
#include "characters/CharacterData.h"

#include <algorithm>

#include "combat/AbilityBase.h"
#include "platform/core/EnumNames.h"

namespace {
// The constant exists so that the registration runs during static initialisation.
const bool g_movingTypeNames = engine::EnumNames::Register<CharacterData::MovingType>({
    {"Walk", CharacterData::MovingType::Walk},
    {"Soar", CharacterData::MovingType::Soar},
    {"Free", CharacterData::MovingType::Free},
});
}  // namespace

void CharacterData::WeaponModifiers::DescribeFields(engine::FieldTable<WeaponModifiers>& f) {
    f.Field("weaponName", &WeaponModifiers::weaponName).Field("modifiers", &WeaponModifiers::modifiers);
}

// The value is stored before the event is raised, so a listener that reads the health already gets
// the new one.
void CharacterData::SetCurrentHealth(int value) {
    _currentHealth = value;
    OnHealthChanged.Raise();
}

float CharacterData::Health01() const {
    // Without this branch a zero maximum would divide by zero, and 0 / 0 would give NaN, which
    // clamp does not repair.
    if (_maxHealth == 0) return _currentHealth > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth), 0.0f, 1.0f);
}

// Linear search that returns the first match and steps over null entries. It is const, yet the
// record it returns can be changed.
CharacterData::WeaponModifiers* CharacterData::FindWeaponModifiers(const std::string& weaponName) const {
    for (const auto& record : _weaponModifiers) {
        if (record && record->weaponName == weaponName) return record.get();
    }
    return nullptr;
}

CharacterData::WeaponModifiers& CharacterData::GetOrCreateWeaponModifiers(const std::string& weaponName) {
    if (WeaponModifiers* found = FindWeaponModifiers(weaponName)) return *found;
    _weaponModifiers.push_back(std::make_shared<WeaponModifiers>(weaponName));
    return *_weaponModifiers.back();
}

bool CharacterData::HasWeaponModifiers(const std::string& weaponName) const {
    return FindWeaponModifiers(weaponName) != nullptr;
}

void CharacterData::DescribeFields(engine::FieldTable<CharacterData>& f) {
    f.Field("_canBeHeadshot", &CharacterData::_canBeHeadshot)
        .Field("_maxHealth", &CharacterData::_maxHealth)
        .Field("_moveType", &CharacterData::_moveType)
        .Field("_moveSpeed", &CharacterData::_moveSpeed)
        .Field("_turnSpeedMoving", &CharacterData::_turnSpeedMoving)
        .Field("_turnSpeedAttack", &CharacterData::_turnSpeedAttack)
        .Field("_modifiers", &CharacterData::_modifiers)
        .Field("_weaponModifiers", &CharacterData::_weaponModifiers)
        .Field("_currentHealth", &CharacterData::_currentHealth)
        .Field("pickedAbilities", &CharacterData::pickedAbilities);
}

HM_REGISTER(CharacterData);
HM_REGISTER_AS(CharacterData::WeaponModifiers, "WeaponModifiers", void);
