#pragma once

#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"

namespace engine {

class QuadBatch;
struct CameraView;

enum class RenderShape {
    Box,        // six faces
    Ellipsoid,  // "size" gives the diameters
    Cylinder,   // along the object's y axis
    Capsule,    // rounded ends; radius from x and z
    Decal,      // a flat quad on the object's xz plane (size x and z), under everything standing on it
    Sprite      // a quad of size x by y that always faces the camera, textured if a sprite is given
};

// A solid shape lit by the scene's light, so boxes and figures read as solids from the tilted
// camera. Opaque shapes are depth-tested; a colour or property block with alpha below 1 makes the
// shape transparent (blended over what is behind it). Decals and sprites are always transparent.
class ShapeRenderer : public Renderer {
public:
    ShapeRenderer();
    ~ShapeRenderer() override;

    RenderShape shape = RenderShape::Box;
    Vector3 size{1.0f};
    Vector3 offset{0.0f};  // from the object's origin, in its own axes
    Color color = Color::White();
    Texture* sprite = nullptr;  // for Sprite and Decal shapes
    // A soft round shadow on the ground under the shape (characters set it).
    bool castShadow = false;

    static void DescribeFields(FieldTable<ShapeRenderer>& fields);

    Bounds bounds() const override;
    bool isFlat() const { return shape == RenderShape::Decal; }
    // Drawn as a quad rather than a lit mesh.
    bool isQuad() const { return shape == RenderShape::Decal || shape == RenderShape::Sprite; }
    // Blended rather than depth-written.
    bool isTransparent() const;
    // The image a Decal or Sprite shows ("_MainTex" first), or a mesh's "_MainTex"; may be null.
    Texture* image() const;

    // The mesh's placement: the object's matrix, the offset and (for every shape but the capsule,
    // whose mesh is built at its size) the size.
    glm::mat4 ModelMatrix() const;
    // Appends the Decal or Sprite quad.
    void AppendQuad(QuadBatch& quads, const CameraView& view) const;
    // Appends the ground shadow.
    void AppendShadow(QuadBatch& quads) const;

    // Shadows lie on this plane.
    static constexpr float kGroundHeight = 0.0f;
};

}  // namespace engine
