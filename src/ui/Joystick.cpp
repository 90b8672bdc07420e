/*
 * Turns touches on the widget into a direction of length 0 to 1, which other code can read through
 * the static Direction. A press stops the fade, centres the ring under the finger and runs the
 * drag step. Each drag moves the ring if needed, computes the input and places the handle and
 * arrow; release zeroes the input and restarts the fade. A new joystick removes the others in
 * Awake, so one is live at a time.
 */
#include "ui/Joystick.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"

struct JoystickReset {
    // _live is private, so this friend gives the engine's static reset a way to clear it.
    static void Reset() { Joystick::_live.reset(); }
};

namespace {
// Initialised for its side effect: the registration runs during static initialisation.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&JoystickReset::Reset);
    return true;
}();
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
}  // namespace

void Joystick::DescribeFields(engine::FieldTable<Joystick>& f) {
    f.Field("_rotatableDirectionImage", &Joystick::_rotatableDirectionImage)
        .Field("_canvasGroup", &Joystick::_canvasGroup)
        .Field("handleRange", &Joystick::handleRange)
        .Field("_deadZone", &Joystick::_deadZone)
        .Field("_background", &Joystick::_background)
        .Field("_handle", &Joystick::_handle);
}

engine::Vector2 Joystick::Direction() {
    Joystick* live = _live.get();
    return live ? live->input : engine::Vector2(0.0f);
}

void Joystick::Awake() {
    for (Joystick* other : engine::FindObjectsOfType<Joystick>(true)) {
        if (other != this) engine::DestroyImmediate(other->gameObject());
    }
    _live = this;
}

void Joystick::Start() {
    _baseRect = GetComponent<engine::RectTransform>();
    // A centred pivot makes anchoredPosition describe the ring's centre, which the placement
    // methods below rely on.
    if (engine::RectTransform* background = _background.get()) background->pivot = kCentre;
    if (engine::RectTransform* handle = _handle.get()) {
        handle->anchorMin = handle->anchorMax = handle->pivot = kCentre;
        handle->anchoredPosition = engine::Vector2(0.0f);
    }
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        // Kept after it finishes, so each release can replay the same fade.
        _disappear = engine::Tweens::Fade([group] { return group->alpha; },
                                          [group](float a) { group->alpha = a; }, 0.0f, FadeSeconds)
                         .SetAutoKill(false)
                         .SetUpdate(true)
                         .SetTarget(this);
    }
    if (!cam) cam = UIController::UICamera();
}

void Joystick::OnDestroy() {
    // The fade's callbacks capture the canvas group as a raw pointer, so the tween must not
    // outlive the widget.
    _disappear.Kill();
    // The check keeps an old joystick's destruction from clearing a newer one's reference.
    if (_live.get() == this) _live.reset();
}

float Joystick::Alpha() const {
    const engine::CanvasGroup* group = _canvasGroup.get();
    return group ? group->alpha : 1.0f;
}

engine::Vector2 Joystick::ScreenToLocal(engine::Vector2 screen) const {
    const engine::RectTransform* base = _baseRect.get();
    engine::Vector2 local{0.0f};
    if (!base || !base->ScreenPointToLocal(screen, local)) return engine::Vector2(0.0f);
    return local;
}

// The background's anchored position is relative to its anchor in the widget; these work in the
// widget's own space (origin at its pivot).
engine::Vector2 Joystick::BackgroundCentre() const {
    const engine::RectTransform* base = _baseRect.get();
    const engine::RectTransform* background = _background.get();
    if (!base || !background) return engine::Vector2(0.0f);
    const engine::Vector2 size = base->size();
    // Example in x: position 230, anchor 0, width 400 and pivot 0.5 give 230 + 0 - 200 = 30, so
    // the centre is 30 right of the widget's pivot.
    return background->anchoredPosition + background->anchorMax * size - base->pivot * size;
}

void Joystick::PlaceBackgroundCentre(engine::Vector2 centre) {
    const engine::RectTransform* base = _baseRect.get();
    engine::RectTransform* background = _background.get();
    if (!base || !background) return;
    const engine::Vector2 size = base->size();
    // The inverse of BackgroundCentre, so change both together. With the same numbers a centre of
    // 30 gives 30 - 0 + 200 = 230.
    background->anchoredPosition = centre - background->anchorMax * size + base->pivot * size;
}

engine::Vector2 Joystick::BackgroundRadius() const {
    const engine::RectTransform* background = _background.get();
    // Without a background the radius is 1, which keeps the divisions in OnDrag defined.
    return background ? background->sizeDelta * 0.5f : engine::Vector2(1.0f);
}

void Joystick::OnPointerDown(const engine::PointerEventData& data) {
    _disappear.Pause();
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->alpha = 1.0f;
    PlaceBackgroundCentre(ScreenToLocal(data.position));
    // With the ring just centred on the finger, this yields zero input and a handle at rest.
    OnDrag(data);
}

void Joystick::OnBeginDrag(const engine::PointerEventData& /*data*/) {}

void Joystick::OnDrag(const engine::PointerEventData& data) {
    const engine::Vector2 touch = ScreenToLocal(data.position);
    const engine::Vector2 radius = BackgroundRadius();
    // A ring without width or height would mean dividing by zero below; the input keeps its last
    // value.
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    // The offset in radii. With radius 100 and a finger 150 right of the centre, reach is 1.5, the
    // ring moves 50 right and the input comes out as 1.
    const engine::Vector2 reach = (touch - BackgroundCentre()) / radius;
    // A finger beyond the ring drags the ring along, so the finger stays on its rim.
    if (glm::length(reach) > 1.0f) PlaceBackgroundCentre(touch - glm::normalize(reach) * radius);
    // Measured again because the ring may have moved.
    input = (touch - BackgroundCentre()) / radius;
    const float length = glm::length(input);
    // Input beyond the dead zone is not rescaled: with a zone of 0.2 it jumps from 0 to just above
    // 0.2. The upper limit trims lengths over 1.
    if (length <= _deadZone)
        input = engine::Vector2(0.0f);
    else if (length > 1.0f)
        input /= length;
    if (engine::RectTransform* handle = _handle.get())
        handle->anchoredPosition = input * radius * handleRange;
    if (engine::Image* arrow = _rotatableDirectionImage.get()) {
        engine::Transform* turned = arrow->transform();
        engine::Vector3 euler = turned->localEulerAngles();
        // atan2 counts from the right, while an unturned arrow is taken to point up: input (0, 1)
        // gives 90 - 90 = 0, and (1, 0) gives -90.
        euler.z = glm::degrees(std::atan2(input.y, input.x)) - 90.0f;
        turned->SetLocalEulerAngles(euler);
    }
}

void Joystick::OnPointerUp(const engine::PointerEventData& /*data*/) {
    input = engine::Vector2(0.0f);
    if (engine::RectTransform* handle = _handle.get()) handle->anchoredPosition = engine::Vector2(0.0f);
    _disappear.Restart();
}

HM_REGISTER(Joystick);
