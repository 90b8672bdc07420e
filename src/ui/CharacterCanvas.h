#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class ShapeRenderer;
class WorldText;
}  // namespace engine
class CharacterData;

// The health bar above a character, in the world: a background bar, a fill bar whose width
// follows the health fraction (left-aligned), and the current health as a number.
class CharacterCanvas : public engine::Component {
public:
    // Shows `data`'s health from now on, following its changes.
    void Init(CharacterData* data);
    // Draws the bar from the data now.
    void Refresh();
    // The fraction the fill shows.
    float ShownFraction() const { return _shownFraction; }

    // Faces the camera however its character turns.
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<CharacterCanvas>& f);

private:
    void Unsubscribe();

    engine::ObjectRef<engine::ShapeRenderer> _healthFill;
    engine::ObjectRef<engine::WorldText> _healthText;
    // Width of the full bar, world units.
    float _barWidth = 1.0f;

    engine::ObjectRef<CharacterData> _data;
    engine::SubscriptionToken _subscription = 0;
    float _shownFraction = 0.0f;
};
