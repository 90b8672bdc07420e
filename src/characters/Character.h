#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
template <typename T>
class FieldTable;
class Animator;
}  // namespace engine

// Every fighting figure of a level. This is the part the running level relies on: a character
// registers itself when it is created and reports its death and its destruction.
class Character : public engine::Component {
public:
    // (dying character, killer or null); raised once.
    engine::Event<Character*, Character*> OnDie;
    engine::Event<Character*> OnCharacterDestroy;

    bool Dead = false;
    bool Alive() const { return !Dead; }
    bool IsPlayer() const;

    // Strength 0..1 of the pull the open exit shows on the body.
    void SetTeleportVFX(float value);

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Character>& f);

protected:
    Character() = default;

    // The state machine of the visible model.
    engine::ObjectRef<engine::Animator> _bodyAnimator;
};
