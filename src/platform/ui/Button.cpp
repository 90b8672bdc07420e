/*
 * Turns a pointer click or a call from code into one raise of onClick, provided the button is
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER_DERIVED(Button, Selectable);

void Button::DescribeFields(FieldTable<Button>& /*fields*/) {}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    Press();
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace engine
