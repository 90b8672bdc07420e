#pragma once

#include <string>

#include "platform/assets/Prefab.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

class Character;

// The marker over the player's current target.
class EnemyPointer : public engine::Component {
public:
    static inline const std::string PathInResources = "Prefabs/Misc/Enemy Pointer";

    // The marker template, loaded once.
    static const engine::Prefab* Template();
    // A marker under the "EnemyPointer" spawn root; null without a template.
    static EnemyPointer* Create();

    void PointTo(const Character& character);
    void Hide() { Visible(false); }
    bool Visible() const;
    void Visible(bool value);

private:
    // Weak, so a new run of the engine (a reloaded resource set) loads it afresh.
    static inline engine::ObjectRef<engine::Prefab> _template;
};
