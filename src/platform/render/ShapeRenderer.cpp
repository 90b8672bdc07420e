#include "platform/render/ShapeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/Texture.h"

namespace engine {

HM_REGISTER_DERIVED(ShapeRenderer, Renderer);
static const bool g_shapeNames = EnumNames::Register<RenderShape>({{"Box", RenderShape::Box},
                                                                   {"Ellipsoid", RenderShape::Ellipsoid},
                                                                   {"Sphere", RenderShape::Ellipsoid},
                                                                   {"Cylinder", RenderShape::Cylinder},
                                                                   {"Capsule", RenderShape::Capsule},
                                                                   {"Decal", RenderShape::Decal},
                                                                   {"Sprite", RenderShape::Sprite}});

void ShapeRenderer::DescribeFields(FieldTable<ShapeRenderer>& fields) {
    fields.Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("offset", &ShapeRenderer::offset)
        .Field("color", &ShapeRenderer::color)
        .Field("sprite", &ShapeRenderer::sprite);
}

ShapeRenderer::ShapeRenderer() {
    if (Engine::HasCurrent()) RenderModule::Get().Add(this);
}

ShapeRenderer::~ShapeRenderer() {
    if (RenderModule* module = RenderModule::Find()) module->Remove(this);
}

const ShapeMesh& ShapeRenderer::Mesh(Vector3& scale) {
    scale = size;
    switch (shape) {
        case RenderShape::Box:
            return ShapeMesh::Box();
        case RenderShape::Ellipsoid:
            return ShapeMesh::Ellipsoid();
        case RenderShape::Cylinder:
            return ShapeMesh::Cylinder();
        case RenderShape::Decal:
        case RenderShape::Sprite:
            return ShapeMesh::GroundQuad();
        case RenderShape::Capsule:
            if (!_capsule) _capsule = std::make_unique<ShapeMesh>();
            if (_capsuleSize != size) {
                ShapeMesh::BuildCapsule(*_capsule, size);
                _capsuleSize = size;
            }
            scale = Vector3(1.0f);
            return *_capsule;
    }
    return ShapeMesh::Box();
}

glm::mat4 ShapeRenderer::ModelMatrix(const Vector3& meshScale) const {
    return glm::scale(glm::translate(transform()->localToWorldMatrix(), offset), meshScale);
}

Bounds ShapeRenderer::bounds() const {
    if (shape == RenderShape::Sprite) {
        const Vector3 scale = glm::abs(transform()->lossyScale());
        const float radius = 0.5f * std::max(std::abs(size.x) * scale.x, std::abs(size.y) * scale.y);
        return Bounds(transform()->TransformPoint(offset), Vector3(radius * 2.0f));
    }
    Vector3 half = glm::abs(size) * 0.5f;
    if (shape == RenderShape::Decal) half.y = 0.0f;
    const glm::mat4 model = glm::translate(transform()->localToWorldMatrix(), offset);
    Bounds box(Vector3(model[3]), Vector3(0.0f));
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z);
        box.Encapsulate(Vector3(model * glm::vec4(corner, 1.0f)));
    }
    return box;
}

void ShapeRenderer::Draw(GeometryBatch& batch, const CameraView& view, std::vector<glm::vec2>& scratch) {
    if (shape == RenderShape::Sprite) {
        DrawSprite(batch, view);
        return;
    }
    Vector3 meshScale;
    const ShapeMesh& mesh = Mesh(meshScale);
    const glm::mat4 model = ModelMatrix(meshScale);
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;  // squashed flat: nothing to see
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));

    scratch.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        scratch[i] = view.ToViewportPixel(view.ToView(Vector3(model * glm::vec4(mesh.positions[i], 1.0f))));

    SDL_Texture* texture = nullptr;
    if (shape == RenderShape::Decal) {
        Texture* image = look().mainTexture ? look().mainTexture : sprite;
        if (image) texture = image->GetSDLTexture(batch.renderer());
    }
    batch.UseTexture(texture);
    static const glm::vec2 kQuadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    for (const auto& face : mesh.faces) {
        const Vector3 normal = Vec3::Normalized(normalMatrix * face.normal);
        const float facing = glm::dot(normal, view.forward);
        if (facing > -1e-4f) continue;  // turned away (or edge on)
        const SDL_Color shade = draw::ToSdl(draw::Shade(color, look(), normal, facing, true));
        const int first =
            batch.AddVertex(scratch[mesh.indices[face.first]], shade, texture ? kQuadUv[0] : glm::vec2(0));
        for (int i = 1; i < face.count; ++i) {
            const glm::vec2 uv = texture && i < 4 ? kQuadUv[i] : glm::vec2(0);
            batch.AddVertex(scratch[mesh.indices[face.first + i]], shade, uv);
        }
        for (int i = 1; i + 1 < face.count; ++i) batch.AddTriangle(first, first + i, first + i + 1);
    }
}

void ShapeRenderer::DrawSprite(GeometryBatch& batch, const CameraView& view) {
    const Vector3 scale = transform()->lossyScale();
    const Vector3 centre = view.ToView(transform()->TransformPoint(offset));
    const float hx = 0.5f * size.x * scale.x, hy = 0.5f * size.y * scale.y;
    const glm::vec2 corners[4] = {view.ToViewportPixel(centre + Vector3(-hx, hy, 0)),
                                  view.ToViewportPixel(centre + Vector3(hx, hy, 0)),
                                  view.ToViewportPixel(centre + Vector3(hx, -hy, 0)),
                                  view.ToViewportPixel(centre + Vector3(-hx, -hy, 0))};
    static const glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Texture* image = look().mainTexture ? look().mainTexture : sprite;
    batch.UseTexture(image ? image->GetSDLTexture(batch.renderer()) : nullptr);
    const SDL_Color shade = draw::ToSdl(draw::Shade(color, look(), -view.forward, -1.0f, false));
    batch.AddQuad(corners, shade, kUv);
}

}  // namespace engine
