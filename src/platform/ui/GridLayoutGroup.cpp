/*
 * Counts the children that take part, derives columns and rows, optionally resizes its own height,
 * then gives each child a cell. Both child loops must skip the same children, or the block size
 * would not match the cells placed.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER_DERIVED(GridLayoutGroup, LayoutGroup);

void GridLayoutGroup::DescribeFields(FieldTable<GridLayoutGroup>& fields) {
    fields.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
    if (columns > 0) return columns;
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step)));
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const UiRect area = self.rect();
    const Vector2 inner(area.width - padding.x - padding.y, area.height - padding.z - padding.w);
    int count = 0;
    for (Transform* child : transform()->children()) {
        if (child->gameObject()->activeSelf() && child->GetComponent<RectTransform>()) ++count;
    }
    // Capped at the child count so that a single short row is aligned by its real width.
    const int cols = std::min(ColumnsFor(inner.x), std::max(1, count));
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + cols - 1) / std::max(1, cols);
    const Vector2 block(cols * cellSize.x + (cols - 1) * spacing.x,
                        rows * cellSize.y + std::max(0, rows - 1) * spacing.y);
    if (fitHeight) FitHeight(self, block.y + padding.z + padding.w);
    const Vector2 align = AlignmentFactor(childAlignment);
    // `inner` still holds the height from before FitHeight, so vertical alignment is skipped when
    // the height is fitted.
    const Vector2 start(padding.x + std::max(0.0f, inner.x - block.x) * align.x,
                        padding.z + (fitHeight ? 0.0f : std::max(0.0f, inner.y - block.y) * align.y));
    int index = 0;
    for (Transform* child : transform()->children()) {
        auto* rect = child->gameObject()->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const int column = index % cols, row = index / cols;
        PlaceChild(*rect, start + Vector2(column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)),
                   cellSize);
        ++index;
    }
}

}  // namespace engine
