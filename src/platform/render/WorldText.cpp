#include "platform/render/WorldText.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/GeometryBatch.h"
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
    const float width = height * 0.6f * static_cast<float>(text.size());
    return Bounds(transform()->position(), Vector3(width, height, height));
}

void WorldText::Draw(GeometryBatch& batch, const CameraView& view, TextCache& cache) {
    if (text.empty()) {
        _image.reset();
        return;
    }
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(fontSize * view.targetHeight / kReferenceHeight)));
    if (!_image || _image->pixelSize != pixelSize || _image->text != text)
        _image = cache.Get(text, pixelSize);
    if (!_image) return;
    SDL_Texture* texture = _image->TextureFor(batch.renderer());
    if (!texture) return;

    const Vector3 scale = transform()->lossyScale();
    const float w = static_cast<float>(_image->width()) * std::abs(scale.x);
    const float h = static_cast<float>(_image->height()) * std::abs(scale.y);
    if (w < 0.5f || h < 0.5f) return;
    const glm::vec2 anchor = view.ToViewportPixel(view.ToView(transform()->position()));
    float left = anchor.x - w * 0.5f;
    if (alignment == TextAlignment::Left) left = anchor.x;
    if (alignment == TextAlignment::Right) left = anchor.x - w;
    const float top = anchor.y - h * 0.5f;
    const glm::vec2 corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    static const glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch.UseTexture(texture);
    batch.AddQuad(corners, draw::ToSdl(draw::Shade(color, look(), -view.forward, -1.0f, false)), kUv);
}

}  // namespace engine
