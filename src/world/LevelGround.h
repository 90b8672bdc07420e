#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace engine {
class BoxCollider;
class NavigationGraphs;
}  // namespace engine

// The ground plane of a level. Its box collider is the level's extent: the running level walls it
// in, and the camera and the pick-up scatter keep inside it. When the level starts it sizes the
// level's navigation graphs to itself, scans them and has every character take its graph again.
class LevelGround : public engine::Component {
public:
    // Raised once the navigation graphs are sized and scanned and the characters refreshed.
    engine::Event<> OnInitialized;

    // The box collider of the own object, looked up on first use.
    engine::BoxCollider* BoxCollider();

    // Sizes the graphs, then scans them.
    void CreatePath();
    // Every graph of the level's navigation graphs: W x D nodes of size 1 (the size rounded, halves
    // to even), centred on the ground and turned like it.
    void SetDimensions();
    // The trigger flag of every damaging obstacle's collider.
    static void SetAllDamagingObstaclesTriggers(bool trigger);

    bool Initialized() const { return _initialized; }
    // The graph size the ground asks for.
    int Width() const;
    int Depth() const;

    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<LevelGround>& f);

private:
    engine::Routine CreatePathRoutine();
    bool HasGridGraph() const;

    // Width along x and depth along z, in world units.
    engine::Vector2 _size{0.0f};
    engine::ObjectRef<engine::BoxCollider> _boxCollider;
    // The level's graphs in the path service.
    engine::ObjectRef<engine::NavigationGraphs> _pathService;
    bool _initialized = false;
};
