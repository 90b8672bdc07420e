#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Stacks the children top to bottom, `spacing` apart. With `childControlWidth` every child takes
// the full inner width; otherwise it keeps its width and the alignment places it.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;

    static void DescribeFields(FieldTable<VerticalLayoutGroup>& fields);
    void Arrange(RectTransform& self) override;
};

}  // namespace engine
