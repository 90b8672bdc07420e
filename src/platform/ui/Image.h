#pragma once

#include "platform/ui/Graphic.h"

namespace engine {

class Texture;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Left/Right for horizontal, Bottom/Top for vertical, and for radial fills
// the edge the sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 2 };

// A picture or a plain colour over its rectangle. Filled images show only `fillAmount` of it:
// a bar growing from one side, or a sweep around the centre (cool-downs, timers).
class Image : public Graphic {
public:
    Texture* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see FillOrigin; radial: 0 bottom, 1 right, 2 top, 3 left
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void DescribeFields(FieldTable<Image>& fields);
    void Populate(UiBatch& batch, const RectTransform& rect, float pixelsPerUnit) override;

    // The part of `rect` the picture covers (the whole, or centred at its aspect).
    UiRect DrawRect(const UiRect& rect) const;

private:
    void PopulateRadial(UiBatch& batch, const RectTransform& rect, const UiRect& area, const Color& color,
                        unsigned texture) const;
};

}  // namespace engine
