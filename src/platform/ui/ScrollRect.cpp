/*
 * Scrolls by changing the content's anchored y. The drag handlers set the offset from where the
 * drag began, while LateUpdate measures speed during a drag and coasts on it afterwards. Both move
 * the content through SetOffset, which keeps it in range and raises the change event. Heights come
 * from the last layout.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER(ScrollRect);

namespace {
// Below this speed (canvas units per second) coasting stops.
constexpr float kRestSpeed = 1.0f;
}  // namespace

void ScrollRect::DescribeFields(FieldTable<ScrollRect>& fields) {
    fields.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* set = viewport.get()) return set;
    return GetComponent<RectTransform>();
}

float ScrollRect::scrollRange() const {
    const RectTransform* list = content.get();
    const RectTransform* view = View();
    if (!list || !view) return 0.0f;
    return std::max(0.0f, list->rect().height - view->rect().height);
}

float ScrollRect::offset() const {
    const RectTransform* list = content.get();
    if (!list) return 0.0f;
    // For content anchored to the top edge with pivot 0.5 and height 400, an anchored y of -200
    // gives 0, the top, and -50 gives 150.
    return list->anchoredPosition.y + (1.0f - list->pivot.y) * list->rect().height;
}

void ScrollRect::SetOffset(float value) {
    RectTransform* list = content.get();
    if (!list) return;
    const float clamped = std::clamp(value, 0.0f, scrollRange());
    // Being clamped means an end was reached, so coasting stops there.
    if (clamped != value) _velocity = 0.0f;
    const float before = offset();
    list->anchoredPosition.y = clamped - (1.0f - list->pivot.y) * list->rect().height;
    if (clamped != before) onValueChanged.Raise(verticalNormalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = scrollRange();
    // Content that fits has no range to divide by and counts as being at the top; with a range of
    // 300, an offset of 75 gives 0.75.
    return range > 0.0f ? 1.0f - offset() / range : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetOffset((1.0f - Mathf::Clamp01(position)) * scrollRange());
}

bool ScrollRect::LocalY(Vector2 screen, float& y) const {
    const RectTransform* view = View();
    Vector2 local;
    if (!view || !view->ScreenPointToLocal(screen, local)) return false;
    y = local.y;
    return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!LocalY(data.pressPosition, _startY)) return;
    _startOffset = offset();
    // Level with the content, so the next LateUpdate sees only movement made since the drag began.
    _lastOffset = _startOffset;
    _velocity = 0.0f;
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    float y = 0.0f;
    if (!_dragging || !LocalY(data.position, y)) return;
    // Counted from the start of the drag, not added up step by step: a pointer that went 50 past
    // an end must come back those 50 before the content moves again.
    SetOffset(_startOffset + (y - _startY));
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
    // The velocity is left alone, because LateUpdate coasts on it from here.
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime;
    // Without elapsed time there is no speed to measure, and the division below would fail.
    if (dt <= 0.0f) return;
    const float now = offset();
    if (_dragging) {
        // Follow the finger's speed, smoothed over a few frames.
        const float speed = (now - _lastOffset) / dt;
        // A frame of 0.02 s takes over a fifth of the difference, one of 0.1 s or more all of it.
        // Holding still before letting go therefore lets the speed die away.
        _velocity = _velocity + (speed - _velocity) * std::min(1.0f, dt * 10.0f);
    } else if (inertia && std::abs(_velocity) > kRestSpeed) {
        // The power makes slowing independent of frame rate: at a rate of 0.135, two half seconds
        // leave the same 13.5 percent as one whole second.
        _velocity *= std::pow(decelerationRate, dt);
        SetOffset(now + _velocity * dt);
    } else {
        _velocity = 0.0f;
    }
    _lastOffset = offset();
}

}  // namespace engine
