#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace engine {

template <typename T>
class FieldTable;

// Solid colour first (also read as "SolidColor" or "Skybox"); "Depth" keeps the picture and clears
// only the depth buffer; "Nothing" keeps both.
enum class CameraClearFlags { Color, Depth, Nothing };
// A base camera draws by itself; an overlay camera draws only as part of a base camera's stack.
enum class CameraRenderType { Base, Overlay };

// Where a camera's picture lands, worked out for one target size. Screen points have their origin
// at the bottom-left corner of the target, y up, in pixels; z is the distance along the view.
struct CameraView {
    Vector3 position{0.0f};
    Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float halfWidth = 1.0f, halfHeight = 1.0f;  // world units
    glm::vec4 pixelRect{0, 0, 1, 1};            // x, y (from the bottom), width, height
    float targetHeight = 1.0f;
    float nearClip = 0.3f, farClip = 1000.0f;

    // x right, y up, z along the view.
    Vector3 ToView(const Vector3& world) const {
        const Vector3 d = world - position;
        return {glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward)};
    }
    Vector3 ToScreen(const Vector3& world) const;
    Vector3 FromScreen(const Vector3& screen) const;
    // Drawing coordinates inside the viewport: origin top-left, y down.
    glm::vec2 ToViewportPixel(const Vector3& view) const {
        return {(view.x / halfWidth * 0.5f + 0.5f) * pixelRect.z,
                (0.5f - view.y / halfHeight * 0.5f) * pixelRect.w};
    }
    float pixelsPerUnit() const { return pixelRect.w / (2.0f * halfHeight); }
    // World to clip space: orthographic along `forward`, depth 0 at the near plane.
    glm::mat4 ViewProjection() const;
};

// An orthographic camera looking along its transform's forward. The game tilts it 30 degrees down
// (rotation [30, 0, 0]) above and behind the scene for its top-down view.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;  // half the view's height, world units
    float depth = 0.0f;             // lower draws first
    LayerMask cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Color;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = true;  // the only projection there is
    CameraRenderType renderType = CameraRenderType::Base;
    // Overlay cameras drawn right after this one, in order.
    std::vector<ObjectRef<Camera>> cameraStack;
    // Part of the target it draws to: x, y (from the bottom), width, height, 0..1.
    glm::vec4 rect{0, 0, 1, 1};
    // Draws into this texture instead of the screen (not owned; forgotten when it is destroyed).
    ObjectRef<RenderTexture> targetTexture;

    static void DescribeFields(FieldTable<Camera>& fields);

    // Width over height of what it draws to, unless set.
    float aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;
    glm::vec4 pixelRect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of `screen` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane, along the view.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen)); }

    void AddToStack(Camera* overlay);
    void RemoveFromStack(Camera* overlay);

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    // Enabled cameras on active objects, by depth.
    static std::vector<Camera*> allCameras();

    // The view for a target of that size in pixels.
    CameraView ViewFor(int targetWidth, int targetHeight) const;
    // The view for what it draws to now (its texture or the display).
    CameraView View() const;

private:
    float _aspectOverride = 0.0f;
};

}  // namespace engine
