/*
 * Holds a value within two limits and shows it purely by moving the anchors of the fill and the
 * handle, which the next layout turns into rectangles. A pointer position becomes a fraction along
 * the fill area, then a value through SetNormalizedValue and SetValue, where clamping and the
 * change event happen. UpdateVisuals turns the value back into a fraction.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER_DERIVED(Slider, Selectable);
static const bool g_directionNames =
    EnumNames::Register<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                          {"RightToLeft", SliderDirection::RightToLeft},
                                          {"BottomToTop", SliderDirection::BottomToTop},
                                          {"TopToBottom", SliderDirection::TopToBottom}});

void Slider::DescribeFields(FieldTable<Slider>& fields) {
    fields.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}
bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float value) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    // Compared after clamping, so pushing further past an end already reached raises nothing.
    if (next == _value) return;
    SetValueWithoutNotify(next);
    onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamped(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped ones work: from 20 to 10, a value of 18 gives -2
    // / -10 = 0.2.
    if (maxValue == minValue) return 0.0f;
    return Mathf::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(normalized));
}

void Slider::Start() {
    // A value filled in through the field table has not passed through SetValue, so it is clamped
    // here, without an event.
    _value = Clamped(_value);
    UpdateVisuals();
}

void Slider::Update() {
    // The base update keeps the state and the tint fade going.
    Selectable::Update();
    // Limits, direction and rectangles are plain fields that can change without a call, so the
    // anchors are worked out again on each update.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 low(0.0f), high(1.0f);
        // At 0.25 the fill spans 0 to 0.25 from the low end, or 0.75 to 1 when reversed; across
        // the axis it stays at full width.
        if (reversed())
            low[axis] = 1.0f - n;
        else
            high[axis] = n;
        fill->anchorMin = low;
        fill->anchorMax = high;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low(0.0f), high(1.0f);
        // Both anchors meet at one point along the axis, so the handle keeps its own sizeDelta as
        // its length there.
        low[axis] = high[axis] = reversed() ? 1.0f - n : n;
        handle->anchorMin = low;
        handle->anchorMax = high;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The area the fill stretches over; the slider's own rectangle without a fill.
    const RectTransform* area = GetComponent<RectTransform>();
    // The fill itself changes size with the value, so measuring against it would feed the result
    // back into the next reading; its parent holds still.
    if (RectTransform* fill = fillRect.get(); fill && fill->transform()->parent())
        if (auto* parent = fill->transform()->parent()->GetComponent<RectTransform>()) area = parent;
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(screen, local)) return;
    const int axis = horizontal() ? 0 : 1;
    const UiRect r = area->rect();
    const float span = axis == 0 ? r.width : r.height;
    // An area that is collapsed or not yet laid out has no length to divide by.
    if (span <= 0.0f) return;
    // In an area starting at -100 and 200 long, a local 50 gives 0.75, or 0.25 when reversed.
    // Points beyond the ends are clamped in SetNormalizedValue.
    float n = (local[axis] - (axis == 0 ? r.x : r.y)) / span;
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base call comes first to record the press and update the state.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
