/*
 * Derives one state from the pointer flags and from whether the widget can be used, and fades the
 * graphic's tint to that state's colour. RefreshState is the one place that changes the state,
 * restarts the fade and raises the event; Update then does the blending. Update also refreshes the
 * state each time, because a change to interactable or to the group's flag makes no call here.
 */
#include "platform/ui/Selectable.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER(Selectable);
// The variable exists so that the registration runs during static initialisation.
static const bool g_transitionNames = EnumNames::Register<SelectableTransition>(
    {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});

void Selectable::DescribeFields(FieldTable<Selectable>& fields) {
    fields.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("fadeDuration", &Selectable::fadeDuration);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    const RectTransform* rect = GetComponent<RectTransform>();
    // Without a RectTransform there is no group flag to ask, so the widget's own flags decide.
    return !rect || rect->groupInteractable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // Sets the starting colour at once instead of fading from whatever tint the graphic had.
    if (Graphic* graphic = targetGraphic.get(); graphic && transition == SelectableTransition::ColorTint)
        graphic->tint = ColorFor(_state);
}

void Selectable::OnDisable() {
    // Dropping both flags keeps a press or hover from surviving until the widget is enabled again.
    _pointerDown = false;
    _pointerInside = false;
    RefreshState();
}

void Selectable::Update() {
    RefreshState();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* graphic = targetGraphic.get();
    if (!graphic || transition != SelectableTransition::ColorTint) return;
    _fadeTime += Time::unscaledDeltaTime;
    // With a duration of 0.1, t is 0.5 after 0.05 s; a duration of zero or less jumps straight to
    // the colour. The tint is written even after the fade has ended, so edits to the colour fields
    // show up and a tint set elsewhere is overwritten.
    const float t = fadeDuration > 0.0f ? std::min(1.0f, _fadeTime / fadeDuration) : 1.0f;
    graphic->tint = Color::Lerp(_fadeFrom, ColorFor(_state), t);
}

void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
    // Cleared even when the widget cannot be used, so a press cannot stick if it was disabled
    // while held.
    _pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEventData& /*data*/) {
    // Hover is tracked while disabled too, so the widget turns Highlighted once it can be used
    // again.
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData& /*data*/) {
    _pointerInside = false;
    RefreshState();
}

Color Selectable::ColorFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

void Selectable::RefreshState() {
    // Disabled wins over the pointer flags. Pressed needs both of them: sliding off while holding
    // gives Normal, and sliding back gives Pressed again.
    SelectionState next = SelectionState::Normal;
    if (!IsInteractable())
        next = SelectionState::Disabled;
    else if (_pointerDown && _pointerInside)
        next = SelectionState::Pressed;
    else if (_pointerInside)
        next = SelectionState::Highlighted;
    if (next == _state) return;
    // Starts from the tint on show, which may be halfway through an earlier fade, so the colour
    // does not jump.
    if (Graphic* graphic = targetGraphic.get()) _fadeFrom = graphic->tint;
    _fadeTime = 0.0f;
    _state = next;
    // Raised last, so a listener that reads state() gets the new one.
    onStateChanged.Raise(next);
}

}  // namespace engine
