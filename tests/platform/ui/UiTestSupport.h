/*
 * Builds interface object trees in code for tests. Each helper creates or extends a game object,
 * attaches the component it is about and returns a raw pointer to it, so a test can go on
 * adjusting it. Boxes go through the general rect helper, images are added to a rect made
 * beforehand, and a canvas starts an object of its own without a parent.
 */
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace engine::testing {

// Interface objects built in code, as a template would build them.
inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin,
                               Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                               Vector2 sizeDelta) {
    GameObject* object = GameObject::Create(name);
    // A null parent is allowed and leaves the rect as a root object.
    if (parent) object->transform()->SetParent(parent, false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = anchoredPosition;
    rect->sizeDelta = sizeDelta;
    return rect;
}

// A box of that size centred at `position` (from the parent's centre).
inline RectTransform* MakeBox(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    // Both anchors sit on the parent's centre and span nothing, so sizeDelta is the whole size.
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

inline Image* AddImage(RectTransform* rect, const Color& color) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

}  // namespace engine::testing
