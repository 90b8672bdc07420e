/*
 * Holds the geometry that layout groups share: how much free space goes before a block, where a
 * child lands, and how a group takes the height of its content. Positions come in measured
 * downwards from the parent's top-left corner and are converted here to anchored positions with y
 * up.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER(LayoutGroup);
static const bool g_anchorNames = EnumNames::Register<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                                                   {"UpperCenter", TextAnchor::UpperCenter},
                                                                   {"UpperRight", TextAnchor::UpperRight},
                                                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                                                   {"MiddleRight", TextAnchor::MiddleRight},
                                                                   {"LowerLeft", TextAnchor::LowerLeft},
                                                                   {"LowerCenter", TextAnchor::LowerCenter},
                                                                   {"LowerRight", TextAnchor::LowerRight}});

void LayoutGroup::DescribeFields(FieldTable<LayoutGroup>& fields) {
    fields.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("fitHeight", &LayoutGroup::fitHeight);
}

Vector2 LayoutGroup::AlignmentFactor(TextAnchor anchor) {
    // Relies on TextAnchor listing three columns per row, from the top: MiddleRight is 5, so 5 % 3
    // = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down. Reordering the enum would break this.
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size) {
    // Both anchors meet at the parent's top-left corner, so sizeDelta is the child's full size. A
    // 100 x 40 child with a centred pivot, placed at (10, 20), gets the anchored position (60,
    // -40).
    child.anchorMin = child.anchorMax = Vector2(0.0f, 1.0f);
    child.sizeDelta = size;
    // The child's own pivot stays: its anchored position is where that pivot lands.
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x,
                              -topLeft.y - size.y * (1.0f - child.pivot.y)};
}

void LayoutGroup::FitHeight(RectTransform& self, float height) {
    const float current = self.rect().height;
    const float change = height - current;
    // Ignores tiny differences, so rounding does not keep nudging the size and position.
    if (std::abs(change) < 0.01f) return;
    // The change is added rather than the height assigned, because with stretched anchors
    // sizeDelta is not the height itself.
    self.sizeDelta.y += change;
    // Keep the top edge: the pivot moves down by its share of the change.
    self.anchoredPosition.y -= change * (1.0f - self.pivot.y);
}

}  // namespace engine
