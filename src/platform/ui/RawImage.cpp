/*
 * Draws one texture, or the part of it that uvRect picks, as a single quad over the object's
 * rectangle; for a bottom-up picture y 0 and height 1 become y 1 and height -1, so v runs
 * backwards.
 */
#include "platform/ui/RawImage.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER_DERIVED(RawImage, Graphic);

void RawImage::DescribeFields(FieldTable<RawImage>& fields) {
    fields.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void RawImage::Populate(UiBatch& batch, const RectTransform& rect, float /*pixelsPerUnit*/) {
    UiRect uv{uvRect.x, uvRect.y, uvRect.z, uvRect.w};
    // Pictures drawn by cameras are stored bottom row first.
    if (texture && texture->bottomUp()) uv = {uv.x, 1.0f - uv.y, uv.width, -uv.height};
    AddQuad(batch, rect, rect.rect(), uv, DrawColor(rect), texture ? texture->GlTexture() : 0u);
}

}  // namespace engine
