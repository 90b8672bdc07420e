#pragma once

#include <limits>

#include "enemies/EnemyAIActionsBase.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Transform;
}
class Enemy_BatData;

// A flying biter: it rises while it flies free over obstacles, comes down otherwise, and slows
// down for a while after each bite.
class EnemyAIBat : public EnemyAIActionsBase {
public:
    // Heights this close count as the same request.
    static constexpr float HeightTolerance = 0.0001f;

    float GetMoveSpeed() override;
    void SetModelHeight(float height);
    void SetRushMode(bool rush);
    float TargetHeight() const { return targetHeight; }
    engine::Transform* ModelTransform() const { return _modelTransform.get(); }

    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<EnemyAIBat>& f);

protected:
    void Init() override;
    void UpdateBehaviour() override {}
    void AttackPlayerImplementation() override;

private:
    void MovingTypeChanged(CharacterData::MovingType type);

    engine::ObjectRef<engine::Transform> _modelTransform;
    Enemy_BatData* batCharacterData = nullptr;
    float targetHeight = -std::numeric_limits<float>::infinity();
    engine::TweenHandle _heightTween;
    engine::SubscriptionToken _movingTypeToken{};
    bool _subscribed = false;
};
