#pragma once

#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

namespace engine {

class Texture;

// Any texture over its rectangle, render textures included (a camera's preview); `uvRect` picks
// the part shown (x, y, width, height, v from the top).
class RawImage : public Graphic {
public:
    Texture* texture = nullptr;
    glm::vec4 uvRect{0, 0, 1, 1};

    static void DescribeFields(FieldTable<RawImage>& fields);
    void Populate(UiBatch& batch, const RectTransform& rect, float pixelsPerUnit) override;
};

}  // namespace engine
