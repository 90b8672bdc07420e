#pragma once

#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"

namespace engine {

class GeometryBatch;
struct CameraView;
struct ShapeMesh;

enum class RenderShape {
    Box,        // six faces
    Ellipsoid,  // "size" gives the diameters
    Cylinder,   // along the object's y axis
    Capsule,    // rounded ends; radius from x and z
    Decal,      // a flat quad on the object's xz plane (size x and z), under everything standing on it
    Sprite      // a quad of size x by y that always faces the camera, textured if a sprite is given
};

// A solid shape with flat shading: each face is lit by its normal against a fixed light, so
// boxes read as 3D from the tilted camera.
class ShapeRenderer : public Renderer {
public:
    ShapeRenderer();
    ~ShapeRenderer() override;

    RenderShape shape = RenderShape::Box;
    Vector3 size{1.0f};
    Vector3 offset{0.0f};  // from the object's origin, in its own axes
    Color color = Color::White();
    Texture* sprite = nullptr;  // for Sprite and Decal shapes

    static void DescribeFields(FieldTable<ShapeRenderer>& fields);

    Bounds bounds() const override;
    bool isFlat() const { return shape == RenderShape::Decal; }

    // Appends this shape's visible faces, projected through `view`, to the batch.
    void Draw(GeometryBatch& batch, const CameraView& view, std::vector<glm::vec2>& scratch);

private:
    const ShapeMesh& Mesh(Vector3& scale);
    glm::mat4 ModelMatrix(const Vector3& meshScale) const;
    void DrawSprite(GeometryBatch& batch, const CameraView& view);

    std::unique_ptr<ShapeMesh> _capsule;
    Vector3 _capsuleSize{-1.0f};
};

}  // namespace engine
