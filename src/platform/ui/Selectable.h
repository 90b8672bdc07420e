#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

template <typename T>
class FieldTable;
class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

// Base of the widgets a pointer works: it knows whether it is pressed or hovered and whether it
// can be used at all (its own `interactable` and every canvas group above it). With a colour-tint
// transition it tints `targetGraphic` (its own graphic unless set) towards the colour of its state
// over `fadeDuration` real seconds, so it shows while the game is paused. Game code that animates
// presses its own way listens to `onStateChanged` or sets the transition to None.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ObjectRef<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;

    Event<SelectionState> onStateChanged;

    static void DescribeFields(FieldTable<Selectable>& fields);

    bool IsInteractable() const;
    SelectionState state() const { return _state; }
    bool isPointerDown() const { return _pointerDown; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void RefreshState();

private:
    Color ColorFor(SelectionState state) const;

    SelectionState _state = SelectionState::Normal;
    bool _pointerDown = false;
    bool _pointerInside = false;
    Color _fadeFrom = Color::White();
    float _fadeTime = 0.0f;
};

}  // namespace engine
