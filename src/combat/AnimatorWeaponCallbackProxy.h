#pragma once

#include <map>
#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

class Character;
class WeaponBase;

// Sits on the object whose animation raises events: the firing moment's "OnFire" event names a
// weapon class, and the character's weapon of that class fires.
class AnimatorWeaponCallbackProxy : public engine::Component {
public:
    // False (with an error) when a weapon of that class is already registered.
    bool AddWeapon(WeaponBase* weapon);
    void OnFire(const std::string& weaponName);

    void Start() override;

    static void DescribeFields(engine::FieldTable<AnimatorWeaponCallbackProxy>&) {}

private:
    std::map<std::string, engine::ObjectRef<WeaponBase>> _weaponsDict;
    engine::ObjectRef<Character> _hostCharacter;
};
