#pragma once

#include "combat/WeaponBase.h"

namespace engine {
class Prefab;
}

// A blow at the target within reach at the start of every volley: no knock-back, never critical.
class Weapon_Melee : public WeaponBase {
public:
    void TriggerFire() override { Fire(); }

    static void DescribeFields(engine::FieldTable<Weapon_Melee>& f);

protected:
    void OnFire() override;

private:
    engine::Prefab* hitEffect = nullptr;
};
