#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/UiRect.h"

namespace engine {
class RectTransform;
}

// Keeps its rectangle's chosen edges inside the screen's safe area (notches, rounded corners).
class SafeArea : public engine::Component {
public:
    static engine::UiRect Area();
    // Applies the current safe area even when it has not changed.
    void ForceRefresh();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<SafeArea>& f);

private:
    void Refresh();
    void Apply(const engine::UiRect& area);

    bool _left = false;
    bool _right = false;
    bool _top = false;
    bool _bottom = false;
    engine::ObjectRef<engine::RectTransform> _rectTransform;
    engine::UiRect _lastSafeArea;
};
