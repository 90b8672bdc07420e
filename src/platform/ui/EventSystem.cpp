/*
 * Turns raw pointer events into calls on the handlers of the interface objects under them. Process
 * finds the pointer's own state and passes both to Down, Move or Up, which raycast for the topmost
 * object and report enter and exit through MoveOver before or after their own calls. The state
 * remembers the pressed, dragged and entered objects between events, so a click or a drag is
 * judged against where it began. Handlers may destroy objects, so these are read again after calls
 * that could have done so.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace engine {

// Lays out first, so hits are tested against current rectangles. The returned list is a shared
// member that the next raycast overwrites.
const std::vector<UiRaycastResult>& EventSystem::RaycastAll(Vector2 screen) {
    _hits.clear();
    _module.LayoutAll();
    _module.CanvasesInDrawOrder(_order, true);
    // Both loops run backwards through drawing order, so what is drawn last comes first in the
    // hits. Testing before the decrement lets the unsigned index stop at zero.
    for (size_t c = _order.size(); c-- > 0;) {
        Canvas* canvas = _order[c];
        const auto& graphics = canvas->graphics();
        for (size_t g = graphics.size(); g-- > 0;) {
            Graphic* graphic = graphics[g];
            if (!graphic->raycastTarget) continue;
            const RectTransform* rect = graphic->rectTransform();
            // A graphic in a group that does not block is passed over, and what lies behind it can
            // be hit.
            if (!rect || !rect->groupBlocksRaycasts || !graphic->Raycast(screen)) continue;
            _hits.push_back({graphic, graphic->gameObject(), canvas});
        }
    }
    return _hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    const auto& hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsOverAnyInterface(Vector2 screen) {
    UiModule* module = UiModule::Find();
    return module && module->eventSystem().IsOverInterface(screen);
}

// Answers from the object last entered, without a new raycast. A pointer that is not pressed gives
// false, so a hovering mouse does too.
bool EventSystem::IsPointerOverInterface(int pointerId) const {
    for (const PointerState& state : _pointers) {
        if (state.id == pointerId && state.down) return state.enter.get() != nullptr;
    }
    return false;
}

// A state is made the first time an id is seen; a release resets it but leaves it in place for the
// next press.
EventSystem::PointerState& EventSystem::StateFor(int pointerId) {
    for (PointerState& state : _pointers) {
        if (state.id == pointerId) return state;
    }
    PointerState& made = _pointers.emplace_back();
    made.id = pointerId;
    return made;
}

PointerEventData EventSystem::DataFor(const PointerEvent& event, const PointerState& state) {
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.delta = event.delta;
    // Before a press there is no press position, so the current one stands in and the distance
    // moved reads as zero.
    data.pressPosition = state.down ? state.pressPosition : event.position;
    data.dragging = state.dragging;
    data.scripted = event.scripted;
    data.pointerPress = state.press.get();
    data.pointerDrag = state.drag.get();
    data.pointerEnter = state.enter.get();
    return data;
}

void EventSystem::Process(const PointerEvent& event) {
    PointerState& state = StateFor(event.pointerId);
    switch (event.type) {
        case PointerEventType::Down:
            Down(event, state);
            break;
        case PointerEventType::Drag:
            Move(event, state);
            break;
        case PointerEventType::Up:
            Up(event, state);
            break;
        case PointerEventType::Click:
            break;  // worked out here from the press and the release
    }
}

// Exit is sent before enter, and nothing is sent while the object stays the same. The state
// already holds the new object when the exit handler runs.
void EventSystem::MoveOver(PointerState& state, PointerEventData& data, GameObject* over) {
    GameObject* before = state.enter.get();
    if (before == over) return;
    // Handlers may destroy either object: hold them weakly.
    const ObjectRef<GameObject> next(over);
    state.enter = over;
    data.pointerEnter = over;
    Execute<IPointerExitHandler>(FindHandler<IPointerExitHandler>(before),
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Read back through the weak reference: if the exit handler destroyed the new object, this is
    // null.
    data.pointerEnter = next.get();
    Execute<IPointerEnterHandler>(FindHandler<IPointerEnterHandler>(next.get()),
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Down(const PointerEvent& event, PointerState& state) {
    const auto& hits = RaycastAll(event.position);
    const ObjectRef<GameObject> hit(hits.empty() ? nullptr : hits.front().gameObject);
    PointerEventData data = DataFor(event, state);
    data.hitGraphic = hits.empty() ? nullptr : hits.front().graphic;
    MoveOver(state, data, hit.get());
    GameObject* over = hit.get();
    // The graphic is a plain pointer taken before the enter and exit handlers ran, so it is
    // dropped when its object is gone.
    if (!over) data.hitGraphic = nullptr;

    state.down = true;
    state.dragging = false;
    state.eligibleForClick = true;
    state.pressPosition = event.position;
    // The event data was filled before the press was recorded, so the new values are copied into
    // it by hand.
    data.pressPosition = event.position;
    GameObject* press = FindHandler<IPointerDownHandler>(over);
    // An object that handles clicks but not presses is still remembered as pressed, because Up
    // compares the click target with it.
    if (!press) press = FindHandler<IPointerClickHandler>(over);
    state.press = press;
    state.drag = FindHandler<IDragHandler>(over);
    data.pointerPress = press;
    data.pointerDrag = state.drag.get();
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const PointerEvent& event, PointerState& state) {
    if (!state.down) return;
    PointerEventData data = DataFor(event, state);
    MoveOver(state, data, RaycastTop(event.position));
    GameObject* drag = state.drag.get();
    // Distance is measured from the press, not from the last event: with a threshold of 10, two
    // moves of 6 the same way start the drag on the second.
    if (!state.dragging && drag && glm::length(event.position - state.pressPosition) >= dragThreshold) {
        state.dragging = true;
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        GameObject* press = state.press.get();
        // When another object takes the drag, such as a list around a button, the pressed one is
        // released early and can no longer be clicked. If one object handles both, the press is
        // kept and a release over it still clicks.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            state.press.reset();
            state.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    // Looked up again because the handlers above may have destroyed it. The move that starts a
    // drag also sends its first OnDrag.
    if (state.dragging && (drag = state.drag.get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(const PointerEvent& event, PointerState& state) {
    if (!state.down) return;
    PointerEventData data = DataFor(event, state);
    const ObjectRef<GameObject> over(RaycastTop(event.position));
    // The click target is found before the release handler runs and held weakly, as that handler
    // may destroy it.
    const ObjectRef<GameObject> clickable(FindHandler<IPointerClickHandler>(over.get()));
    Execute<IPointerUpHandler>(state.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A release over something else, or after the press went to a drag, is no click.
    GameObject* press = state.press.get();
    if (state.eligibleForClick && press && press == clickable.get())
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // The end of the drag comes after any click, and the state is cleared only once these handlers
    // have run.
    if (state.dragging) {
        if (GameObject* drag = state.drag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    state.down = false;
    state.dragging = false;
    state.press.reset();
    state.drag.reset();
    // A lifted finger is over nothing; the mouse stays where it is.
    MoveOver(state, data, event.pointerId < 0 ? over.get() : nullptr);
}

void EventSystem::UpdateHover(Vector2 mousePosition) {
    // A mouse at rest returns here, which saves a layout and a raycast.
    if (mousePosition == _lastMouse) return;
    _lastMouse = mousePosition;
    PointerState& state = StateFor(-1);
    if (state.down) return;  // a pressed mouse moves through its drag events
    PointerEvent event;
    event.pointerId = -1;
    event.position = mousePosition;
    PointerEventData data = DataFor(event, state);
    MoveOver(state, data, RaycastTop(mousePosition));
}

}  // namespace engine
