#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class BoxCollider;
}

// The ground plane of a level. Its box collider is the level's extent: the running level walls it
// in, and the camera and the pick-up scatter keep inside it.
class LevelGround : public engine::Component {
public:
    // Raised once the navigation graphs are sized and scanned.
    engine::Event<> OnInitialized;

    // The box collider of the own object, looked up on first use.
    engine::BoxCollider* BoxCollider();

    static void DescribeFields(engine::FieldTable<LevelGround>& f) { f.Field("_size", &LevelGround::_size); }

private:
    // Width along x and depth along z, in whole world units.
    engine::Vector2 _size{0.0f};
    engine::ObjectRef<engine::BoxCollider> _boxCollider;
};
