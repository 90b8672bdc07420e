#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

class EnemyTriggerZone;

// A place where a zone puts one of its enemies.
class EnemySpawnPoint : public engine::Component {
public:
    EnemyTriggerZone* TriggerZone() const { return _triggerZone.get(); }
    void TriggerZone(EnemyTriggerZone* zone) { _triggerZone = zone; }

    static void DescribeFields(engine::FieldTable<EnemySpawnPoint>& f);

private:
    engine::ObjectRef<EnemyTriggerZone> _triggerZone;
};
