#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// A vertical scroll list: dragging moves `content` up and down inside the viewport (its own
// rectangle unless set; give it a RectMask to clip), kept within the content's height, and a
// released drag coasts on with `inertia`, slowing by `decelerationRate` per second (real time).
// The content is expected anchored to the viewport's top edge (a vertical layout with fitHeight
// makes it as tall as its items). Drags can also be handed in by another component.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<float> onValueChanged;  // the normalised position

    static void DescribeFields(FieldTable<ScrollRect>& fields);

    // 1 at the top of the content, 0 at its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float velocity() const { return _velocity; }
    // How far the content can move: its height over the viewport's, never below 0.
    float scrollRange() const;

    void LateUpdate() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    RectTransform* View() const;
    // The content's top edge below the viewport's top, 0 .. scrollRange.
    float offset() const;
    void SetOffset(float offset);
    bool LocalY(Vector2 screen, float& y) const;

    float _velocity = 0.0f;  // canvas units per second, upwards
    float _startOffset = 0.0f;
    float _startY = 0.0f;
    float _lastOffset = 0.0f;
    bool _dragging = false;
};

}  // namespace engine
