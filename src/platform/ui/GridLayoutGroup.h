#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Lays the children out in cells of one size, row by row from the top-left. `columns` fixes the
// number of columns; 0 fits as many as the width holds. The whole block follows the alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f};
    int columns = 0;

    static void DescribeFields(FieldTable<GridLayoutGroup>& fields);
    void Arrange(RectTransform& self) override;
    // Columns used for that inner width.
    int ColumnsFor(float innerWidth) const;
};

}  // namespace engine
