/*
 * Arranges children in two passes: the first sums their heights, the second places them from the
 * top down. Both must skip the same children, inactive ones and those without a RectTransform, or
 * the sum would not match.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER_DERIVED(VerticalLayoutGroup, LayoutGroup);

void VerticalLayoutGroup::DescribeFields(FieldTable<VerticalLayoutGroup>& fields) {
    fields.Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
    const UiRect area = self.rect();
    const float innerWidth = area.width - padding.x - padding.y;
    float total = 0.0f;
    int count = 0;
    for (Transform* child : transform()->children()) {
        auto* rect = child->gameObject()->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        // Spacing goes between children only: three of height 20 with spacing 5 total 70.
        total += rect->sizeDelta.y + (count > 0 ? spacing : 0.0f);
        ++count;
    }
    if (fitHeight) FitHeight(self, total + padding.z + padding.w);
    const Vector2 align = AlignmentFactor(childAlignment);
    const float freeHeight = std::max(0.0f, area.height - padding.z - padding.w - total);
    // `area` was read before fitting, so its free space is ignored when the height is fitted.
    // Otherwise height 100, padding 10 and 10, total 50 and a factor of 0.5 start at 10 + 15 = 25.
    float y = padding.z + (fitHeight ? 0.0f : freeHeight * align.y);
    for (Transform* child : transform()->children()) {
        auto* rect = child->gameObject()->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const float width = childControlWidth ? innerWidth : rect->sizeDelta.x;
        const float x = padding.x + (innerWidth - width) * align.x;
        PlaceChild(*rect, {x, y}, {width, rect->sizeDelta.y});
        y += rect->sizeDelta.y + spacing;
    }
}

}  // namespace engine
