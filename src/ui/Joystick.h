#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

// The on-screen stick: a touch in its area brings the ring under the finger, the drag sets the
// direction, the ring follows a finger that leaves it, and the widget fades once released.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler {
public:
    static constexpr float FadeSeconds = 0.2f;

    // The input of the live joystick; zero without one.
    static engine::Vector2 Direction();
    static Joystick* Live() { return _live.get(); }

    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    engine::Vector2 Input() const { return input; }
    float Alpha() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    static void DescribeFields(engine::FieldTable<Joystick>& f);

private:
    friend struct JoystickReset;

    // The point of the widget's space under a screen point, zero outside it.
    engine::Vector2 ScreenToLocal(engine::Vector2 screen) const;
    // The background's centre and half size in the widget's space.
    engine::Vector2 BackgroundCentre() const;
    engine::Vector2 BackgroundRadius() const;
    void PlaceBackgroundCentre(engine::Vector2 centre);

    engine::ObjectRef<engine::Image> _rotatableDirectionImage;
    engine::ObjectRef<engine::CanvasGroup> _canvasGroup;
    float handleRange = 1.0f;
    float _deadZone = 0.0f;
    engine::ObjectRef<engine::RectTransform> _background;
    engine::ObjectRef<engine::RectTransform> _handle;
    engine::ObjectRef<engine::RectTransform> _baseRect;
    engine::ObjectRef<engine::Camera> cam;
    engine::TweenHandle _disappear;
    engine::Vector2 input{0.0f};

    static inline engine::ObjectRef<Joystick> _live;
};
