#pragma once

#include "platform/ui/Selectable.h"

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between `minValue` and `maxValue`, shown by stretching `fillRect` over its parent (the
// fill area) and by placing `handleRect`; pressing or dragging on it sets the value under the
// pointer.
class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    ObjectRef<RectTransform> fillRect;
    ObjectRef<RectTransform> handleRect;
    Event<float> onValueChanged;

    static void DescribeFields(FieldTable<Slider>& fields);

    float value() const { return _value; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    bool horizontal() const;
    bool reversed() const;

    float _value = 0.0f;
};

}  // namespace engine
