/*
 * Turns a sprite or a plain colour into quads for the batch. Populate first settles the colour,
 * the texture and the area left by the aspect rule, then draws the whole area, a bar cut from one
 * side, or a radial sweep. Bars cut the rectangle and its uv span by the same fraction, so the
 * picture is revealed rather than squeezed. The sweep is built as a fan of triangles around the
 * centre.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"

namespace engine {

HM_REGISTER_DERIVED(Image, Graphic);
// Initialising this constant is what runs the registrations; the second runs only if the first
// returns true.
static const bool g_imageNames =
    EnumNames::Register<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}) &&
    EnumNames::Register<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial360", FillMethod::Radial360}});

void Image::DescribeFields(FieldTable<Image>& fields) {
    // The member `type` is bound under the name "imageType", unlike the other fields, whose names
    // match.
    fields.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

UiRect Image::DrawRect(const UiRect& rect) const {
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0) return rect;
    const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    UiRect out = rect;
    // Compares shapes to find the side that limits the picture. A square sprite in a 200 x 100
    // rectangle has 2 > 1, so the width becomes 100 and x moves in by 50. The small floor avoids
    // dividing by a zero height.
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
        out.width = rect.height * aspect;
        out.x = rect.x + (rect.width - out.width) * 0.5f;
    } else {
        out.height = rect.width / aspect;
        out.y = rect.y + (rect.height - out.height) * 0.5f;
    }
    return out;
}

void Image::Populate(UiBatch& batch, const RectTransform& rect, float /*pixelsPerUnit*/) {
    const Color drawColor = DrawColor(rect);
    const unsigned texture = sprite ? sprite->GlTexture() : 0u;
    const UiRect area = DrawRect(rect.rect());
    UiRect uv{0, 0, 1, 1};
    // A bottom-up image starts at v = 1 with a height of -1. The bar arithmetic below works with
    // that signed span unchanged.
    if (sprite && sprite->bottomUp()) uv = {0, 1, 1, -1};
    if (type == ImageType::Simple) {
        AddQuad(batch, rect, area, uv, drawColor, texture);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(batch, rect, area, drawColor, texture);
        return;
    }
    UiRect part = area, partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = area.width * amount;
        partUv.width = uv.width * amount;
        if (fillOrigin == static_cast<int>(FillOrigin::Right)) {
            part.x = area.xMax() - part.width;
            // Starts the uv span late by the hidden part: an amount of 0.25 from the right shows u
            // from 0.75 to 1.
            partUv.x = uv.x + uv.width - partUv.width;
        }
    } else {
        part.height = area.height * amount;
        partUv.height = uv.height * amount;
        // Any origin other than 0 counts as the top here, so both 1 and FillOrigin::Top (2) work.
        const bool fromTop = fillOrigin != 0;
        if (fromTop) {
            part.y = area.yMax() - part.height;
        } else {
            // v runs downwards: the bottom of the picture is the end of its uv span.
            partUv.y = uv.y + uv.height - partUv.height;
        }
    }
    AddQuad(batch, rect, part, partUv, drawColor, texture);
}

namespace {

// Where a ray from the centre at `angle` (radians, 0 to the right, counter-clockwise) leaves a
// rectangle of half extents `half`.
Vector2 EdgePoint(float angle, Vector2 half) {
    const Vector2 direction(std::cos(angle), std::sin(angle));
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer is the
    // exit. With half extents (100, 50) at 45 degrees these are about 141 and 71, giving the point
    // (50, 50). A ray parallel to a pair of sides gets a huge distance, so the other pair decides.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f;
    return direction * std::min(tx, ty);
}

}  // namespace

void Image::PopulateRadial(UiBatch& batch, const RectTransform& rect, const UiRect& area, const Color& color,
                           unsigned texture) const {
    constexpr float kQuarter = Mathf::PI * 0.5f;
    const Vector2 half = area.size() * 0.5f, centre = area.center();
    // Bottom, right, top, left, as angles from the centre.
    const float start = -kQuarter + static_cast<float>(std::clamp(fillOrigin, 0, 3)) * kQuarter;
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 2.0f * Mathf::PI;
    const float sign = fillClockwise ? -1.0f : 1.0f;
    const glm::mat4& m = rect.drawMatrix();
    auto toDraw = [&](Vector2 local) { return Vector3(m * glm::vec4(centre + local, 0.0f, 1.0f)); };
    auto toUv = [&](Vector2 local) {
        // The floor keeps an area of zero width or height from dividing by zero.
        const Vector2 f = (local + half) / glm::max(area.size(), Vector2(1e-6f));
        return glm::vec2(f.x, 1.0f - f.y);
    };
    // One triangle per stretch between consecutive corners the sweep passes.
    const float corner = std::atan2(half.y, half.x);
    // Top-right, top-left, bottom-left and bottom-right, as counter-clockwise angles.
    const float corners[4] = {corner, Mathf::PI - corner, Mathf::PI + corner, 2.0f * Mathf::PI - corner};
    float from = 0.0f;
    // `from` and `to` are distances travelled from the start, not absolute angles. A square filled
    // to 0.5 clockwise from the bottom meets corners at 45 and 135 degrees, so it takes three
    // triangles: 0 to 45, 45 to 135 and 135 to 180.
    while (from < sweep - 1e-6f) {
        float to = sweep;
        for (float c : corners) {
            // Distance along the sweep to this corner, in its direction.
            const float along = std::fmod(sign * (c - start) + 4.0f * Mathf::PI, 2.0f * Mathf::PI);
            // The margin skips the corner just reached; without it `to` could equal `from` and the
            // loop would not advance.
            if (along > from + 1e-5f && along < to) to = along;
        }
        const Vector2 a = EdgePoint(start + sign * from, half), b = EdgePoint(start + sign * to, half);
        // The batch takes four corners, so the last one is repeated to collapse the quad into a
        // triangle.
        const Vector3 corners3[4] = {toDraw(Vector2(0.0f)), toDraw(a), toDraw(b), toDraw(b)};
        const glm::vec2 uvs[4] = {toUv(Vector2(0.0f)), toUv(a), toUv(b), toUv(b)};
        batch.Add(corners3, uvs, color, texture);
        from = to;
    }
}

}  // namespace engine
