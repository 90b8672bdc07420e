/*
 * Turns a shape's settings and its object's transform into what a frame needs: a model matrix for
 * meshes, world bounds, and quads for decals, sprites and ground shadows. A shape adds itself to
 * the render module when built and removes itself when destroyed. ModelMatrix places meshes and
 * decals, while sprites are laid out along the camera's axes. Colour, tint and main texture come
 * from look(), so the transparency test, the image choice and the shadow's strength follow the
 * same overrides.
 */
#include "platform/render/ShapeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"

namespace engine {

HM_REGISTER_DERIVED(ShapeRenderer, Renderer);
// Initialising this constant runs the registration during static initialisation. "Sphere" is a
// second name for Ellipsoid, so both spellings give the same shape.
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
        .Field("sprite", &ShapeRenderer::sprite)
        .Field("shadow", &ShapeRenderer::castShadow);
}

ShapeRenderer::ShapeRenderer() {
    // Without a current engine the shape is still built, but it is not registered for drawing.
    if (Engine::HasCurrent()) RenderModule::Get().Add(this);
}

ShapeRenderer::~ShapeRenderer() {
    // Find may give null, in which case there is no list left to leave.
    if (RenderModule* module = RenderModule::Find()) module->Remove(this);
}

namespace {

constexpr float kOpaque = 0.999f;
constexpr float kShadowAlpha = 0.45f;
constexpr float kShadowSpread = 1.6f;  // times the shape's half width
constexpr float kShadowLift = 0.002f;  // above the ground, against depth fighting

}  // namespace

bool ShapeRenderer::isTransparent() const {
    // Quads count as transparent even at full alpha. For meshes the two alphas multiply: 0.8 with
    // a tint of 0.5 gives 0.4, below the limit, so the shape is blended.
    return isQuad() || color.a * look().tint.a < kOpaque;
}

Texture* ShapeRenderer::image() const {
    return look().mainTexture ? look().mainTexture : sprite;
}

glm::mat4 ShapeRenderer::ModelMatrix() const {
    // The offset is applied inside the object's matrix, so it turns and scales with the object.
    // The size is multiplied in after it and therefore does not stretch the offset.
    const glm::mat4 placed = glm::translate(transform()->localToWorldMatrix(), offset);
    return shape == RenderShape::Capsule ? placed : glm::scale(placed, size);
}

Bounds ShapeRenderer::bounds() const {
    if (shape == RenderShape::Sprite) {
        const Vector3 scale = glm::abs(transform()->lossyScale());
        // The object's rotation is left out because the quad takes its directions from the camera.
        // A sprite of size 2 by 1 at scale 1 has radius 1 and gets a cube 2 units across.
        const float radius = 0.5f * std::max(std::abs(size.x) * scale.x, std::abs(size.y) * scale.y);
        return Bounds(transform()->TransformPoint(offset), Vector3(radius * 2.0f));
    }
    Vector3 half = glm::abs(size) * 0.5f;
    if (shape == RenderShape::Decal) half.y = 0.0f;
    // ModelMatrix is not used here because it leaves out a capsule's size. The size enters through
    // the half extents instead, in the same way for each shape.
    const glm::mat4 model = glm::translate(transform()->localToWorldMatrix(), offset);
    Bounds box(Vector3(model[3]), Vector3(0.0f));
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis, so i = 5 is the corner at +x, -y,
        // +z. Transforming all eight keeps the box right for a rotated object.
        const Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z);
        box.Encapsulate(Vector3(model * glm::vec4(corner, 1.0f)));
    }
    return box;
}

void ShapeRenderer::AppendQuad(QuadBatch& quads, const CameraView& view) const {
    Texture* picture = image();
    const bool flip = picture && picture->bottomUp();
    if (shape == RenderShape::Sprite) {
        // Faces the camera; pulled towards it by its size so the ground it stands on cannot cut it.
        const Vector3 scale = transform()->lossyScale();
        // The halves keep their sign, so a negative scale mirrors the picture. The pull below uses
        // absolute values and stays directed at the camera: size 2 by 1 at scale 1 moves it 1.5
        // units.
        const float hx = 0.5f * size.x * scale.x, hy = 0.5f * size.y * scale.y;
        const Vector3 centre =
            transform()->TransformPoint(offset) - view.forward * (std::abs(hx) + std::abs(hy));
        const Vector3 corners[4] = {
            centre - view.right * hx + view.up * hy, centre + view.right * hx + view.up * hy,
            centre + view.right * hx - view.up * hy, centre - view.right * hx - view.up * hy};
        // The normal points straight back at the camera, so its dot product with a unit forward
        // vector is the constant -1.
        quads.Add(corners, draw::Shade(color, look(), -view.forward, -1.0f, false), flip);
        return;
    }
    const glm::mat4 model = ModelMatrix();
    // The inverse transpose keeps the normal at right angles to the quad when the matrix scales
    // its axes unequally.
    const Vector3 normal = Vec3::Normalized(glm::transpose(glm::inverse(glm::mat3(model))) * Axis::Up);
    static const Vector3 kCorners[4] = {
        {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}};
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(model * glm::vec4(kCorners[i], 1.0f));
    quads.Add(corners, draw::Shade(color, look(), normal, glm::dot(normal, view.forward), true), flip);
}

void ShapeRenderer::AppendShadow(QuadBatch& quads) const {
    const Bounds box = bounds();
    // The larger horizontal half extent sets the radius, so the shadow is square in x and z. A box
    // 1 unit wide gives 1.6 * 0.5 = 0.8. Only the bounds' x and z are used, so the shadow stays on
    // the ground when the shape rises.
    const float radius = kShadowSpread * std::max(box.extents.x, box.extents.z);
    const Vector3 centre(box.center.x, kGroundHeight + kShadowLift, box.center.z);
    const Vector3 corners[4] = {centre + Vector3(-radius, 0, radius), centre + Vector3(radius, 0, radius),
                                centre + Vector3(radius, 0, -radius), centre + Vector3(-radius, 0, -radius)};
    // The shadow fades with the shape: alpha 0.5 gives 0.225. The cap stops alphas above 1 from
    // darkening it past kShadowAlpha.
    quads.Add(corners, Color(0, 0, 0, kShadowAlpha * std::min(1.0f, color.a * look().tint.a)));
}

}  // namespace engine
