/*
 * Draws a string as a camera-facing quad whose image comes from the shared text cache. Prepare
 * must run before AppendQuad: it picks the pixel size for the view and keeps the image, and
 * AppendQuad converts that image's pixels to world units. The object's scale acts only on the
 * quad, so it never causes a new image.
 */
#include "platform/render/WorldText.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextCache.h"

namespace engine {

HM_REGISTER_DERIVED(WorldText, Renderer);
static const bool g_alignmentNames = EnumNames::Register<TextAlignment>(
    {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});

void WorldText::DescribeFields(FieldTable<WorldText>& fields) {
    fields.Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("color", &WorldText::color)
        .Field("alignment", &WorldText::alignment);
}

WorldText::WorldText() {
    if (Engine::HasCurrent()) RenderModule::Get().Add(this);
}

WorldText::~WorldText() {
    if (RenderModule* module = RenderModule::Find()) module->Remove(this);
}

Bounds WorldText::bounds() const {
    // About the size the text takes on a reference screen with a 5-unit camera.
    const float unitsPerPixel = 10.0f / kReferenceHeight;
    const float height = fontSize * unitsPerPixel * std::abs(transform()->lossyScale().y);
    // Each byte of the text counts as 0.6 of the height, and no image is needed. At font size 32
    // and scale 1 the height is about 0.33, so "Hello" is about 1 unit wide.
    const float width = height * 0.6f * static_cast<float>(text.size());
    return Bounds(transform()->position(), Vector3(width, height, height));
}

TextImage* WorldText::Prepare(const CameraView& view, TextCache& cache) {
    if (text.empty()) {
        _image.reset();
        return nullptr;
    }
    // Font size 32 on a target 1440 high gives 48 pixels. The minimum of 1 matters because the
    // cache returns null for sizes of 0 or less.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(fontSize * view.targetHeight / kReferenceHeight)));
    // While size and text match, the held image is reused without a cache lookup. If the cache
    // returned null, the next call asks again.
    if (!_image || _image->pixelSize != pixelSize || _image->text != text)
        _image = cache.Get(text, pixelSize);
    return _image.get();
}

void WorldText::AppendQuad(QuadBatch& quads, const CameraView& view) const {
    if (!_image) return;
    const Vector3 scale = transform()->lossyScale();
    // At scale 1 one image pixel covers one screen pixel, which keeps the text sharp.
    const float unitsPerPixel = 1.0f / view.pixelsPerUnit();
    const float w = static_cast<float>(_image->width()) * std::abs(scale.x) * unitsPerPixel;
    const float h = static_cast<float>(_image->height()) * std::abs(scale.y) * unitsPerPixel;
    // The alignment says which part of the text sits on the object's position. For a width of 2
    // the left edge is at 0 for Left, -1 for Center and -2 for Right.
    float left = -w * 0.5f;
    if (alignment == TextAlignment::Left) left = 0.0f;
    if (alignment == TextAlignment::Right) left = -w;
    const Vector3 anchor = transform()->position() - view.forward * h;
    const Vector3 top = anchor + view.up * (h * 0.5f), bottom = anchor - view.up * (h * 0.5f);
    const Vector3 corners[4] = {top + view.right * left, top + view.right * (left + w),
                                bottom + view.right * (left + w), bottom + view.right * left};
    quads.Add(corners, draw::Shade(color, look(), -view.forward, -1.0f, false));
}

}  // namespace engine
