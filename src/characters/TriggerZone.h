#pragma once

#include <unordered_map>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Character;

// Notices, every frame, which of the level's characters are within a circle around it (distorted
// distance, the boundary inside) and reports entering, staying and leaving. No colliders.
class TriggerZone : public engine::Component {
public:
    enum class CharacterTriggerState : int32_t { Outside = 0, Enter = 1, Stay = 2 };

    engine::Event<Character*> OnCharacterEnter;
    engine::Event<Character*> OnCharacterStay;
    engine::Event<Character*> OnCharacterExit;

    float TriggerRadius() const { return _triggerRadius; }
    // Outside for a character never seen.
    CharacterTriggerState StateOf(const Character* character) const;

    void Update() override;

    static void DescribeFields(engine::FieldTable<TriggerZone>& f);

protected:
    float _triggerRadius = 10.0f;

private:
    // Keyed by instance id: ids are never reused, addresses may be.
    std::unordered_map<int, CharacterTriggerState> _characterTriggerStates;
};
