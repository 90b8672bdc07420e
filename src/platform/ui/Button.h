#pragma once

#include "platform/ui/Selectable.h"

namespace engine {

template <typename T>
class FieldTable;

// A clickable widget: `onClick` is raised for a press and release on it (see the event system)
// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    static void DescribeFields(FieldTable<Button>& fields);

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks it from code, as a pointer would; false when it is not interactable.
    bool Press();
};

}  // namespace engine
