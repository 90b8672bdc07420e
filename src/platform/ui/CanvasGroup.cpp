/*
 * Lists the group's values by name for the field table; the canvas applies them as it walks the
 * tree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER(CanvasGroup);

void CanvasGroup::DescribeFields(FieldTable<CanvasGroup>& fields) {
    fields.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
