#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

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

    void Awake() override;
    void OnDestroy() override;

protected:
    Character() = default;
};
