#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/IModifier.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Object.h"

class Character;

// A small data object that changes how a weapon fires, how its projectiles fly and hit, or how a
// character's health behaves. Modifiers carry numbers only; the code that reads them lives with
// whatever uses them. The same object may sit in several lists at once: they are shared, never
// copied while playing.
class ModifierBase : public engine::Serializable, public virtual IModifier {
public:
    // The concrete class's name ("ModifierDamageBoost").
    std::string Name() const;
    // Called when an ability that brings this modifier is applied to `character`.
    virtual void Activate(Character& character);

protected:
    ModifierBase() = default;
};

using ModifierList = std::vector<std::shared_ptr<ModifierBase>>;
