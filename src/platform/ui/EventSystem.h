#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;
class UiModule;

// One hit of a raycast through the screen canvases, topmost first.
struct UiRaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

// Routes the input's pointer events (mouse and touch alike) to the interface. A press goes to
// the topmost raycast target under the pointer that no canvas group hides from pointers (higher
// canvas sort order first, then later in the hierarchy); from that graphic upwards, the first
// object that takes each kind of event gets it. A click is a press and release over the same
// object. Once a pressed pointer moves `dragThreshold` pixels, the drag goes to the nearest drag
// handler; when that is another object than the pressed one, the press is released without a
// click (a list scrolled from one of its buttons does not click the button).
class EventSystem {
public:
    explicit EventSystem(UiModule& module) : _module(module) {}

    float dragThreshold = PointerEvent::kDragThresholdPixels;

    void Process(const PointerEvent& event);
    // Hover of the mouse: enter and exit events as it moves over targets.
    void UpdateHover(Vector2 mousePosition);

    // Every target under a screen point, topmost first (the list is reused; copy what you keep).
    const std::vector<UiRaycastResult>& RaycastAll(Vector2 screen);
    // The topmost target's object, or null.
    GameObject* RaycastTop(Vector2 screen);
    // Whether a pointer is down on the interface (a joystick ignores such touches).
    bool IsPointerOverInterface(int pointerId) const;
    // Whether a screen point is on a raycast target (clicks there are not meant for the world).
    bool IsOverInterface(Vector2 screen) { return RaycastTop(screen) != nullptr; }
    // The same for the running engine's interface; false when it has none.
    static bool IsOverAnyInterface(Vector2 screen);

    // The first object from `from` upwards with an enabled component of type H.
    template <typename H>
    static GameObject* FindHandler(GameObject* from);
    // Calls `call` on each enabled component of `target` of type H; false if there was none.
    template <typename H, typename F>
    static bool Execute(GameObject* target, F&& call);

private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition{0.0f};
        ObjectRef<GameObject> press;
        ObjectRef<GameObject> drag;
        ObjectRef<GameObject> enter;
    };

    PointerState& StateFor(int pointerId);
    PointerEventData DataFor(const PointerEvent& event, const PointerState& state);
    void MoveOver(PointerState& state, PointerEventData& data, GameObject* over);
    void Down(const PointerEvent& event, PointerState& state);
    void Move(const PointerEvent& event, PointerState& state);
    void Up(const PointerEvent& event, PointerState& state);

    UiModule& _module;
    std::vector<PointerState> _pointers;
    std::vector<UiRaycastResult> _hits;
    std::vector<Canvas*> _order;
    Vector2 _lastMouse{-1.0f};
};

template <typename H>
GameObject* EventSystem::FindHandler(GameObject* from) {
    for (Transform* at = from ? from->transform() : nullptr; at; at = at->parent()) {
        for (const auto& component : at->gameObject()->components()) {
            if (dynamic_cast<H*>(component.get()) && component->isActiveAndEnabled()) return at->gameObject();
        }
    }
    return nullptr;
}

template <typename H, typename F>
bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!target) return false;
    const ObjectRef<GameObject> alive(target);
    bool any = false;
    // By index and re-checked: a handler may add components or destroy the object.
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* component = target->components()[i].get();
        auto* handler = dynamic_cast<H*>(component);
        if (!handler || !component->isActiveAndEnabled()) continue;
        call(*handler);
        any = true;
    }
    return any;
}

}  // namespace engine
