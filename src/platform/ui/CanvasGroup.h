#pragma once

#include "platform/core/Component.h"

namespace engine {

template <typename T>
class FieldTable;

// Fades, disables and hides from pointers everything below it at once (a popup's dim layer, a
// loading overlay). Nested groups multiply their alpha unless `ignoreParentGroups`.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DescribeFields(FieldTable<CanvasGroup>& fields);
};

}  // namespace engine
