/*
 * Turns a camera's transform, size and rect into a CameraView, the snapshot on which the point
 * conversions and the projection matrix are based. View picks the target, texture or display, and
 * ViewFor does the arithmetic for its size; nothing is cached, so a moved camera or resized target
 * shows in the next call. Cameras enter the RenderModule's list when constructed and leave it when
 * destroyed, and main and allCameras search that list.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"

namespace engine {

HM_REGISTER(Camera);
// Initialising this static registers the names during static initialisation. Three names share the
// value Color, so data written with any of them loads alike.
static const bool g_cameraNames =
    EnumNames::Register<CameraClearFlags>({{"Color", CameraClearFlags::Color},
                                           {"SolidColor", CameraClearFlags::Color},
                                           {"Skybox", CameraClearFlags::Color},
                                           {"Depth", CameraClearFlags::Depth},
                                           {"Nothing", CameraClearFlags::Nothing}}) &&
    EnumNames::Register<CameraRenderType>(
        {{"Base", CameraRenderType::Base}, {"Overlay", CameraRenderType::Overlay}});

// The strings are the names used in data and can differ from the members, as "near" does for
// nearClipPlane. targetTexture is not in the table, so it has to be set from code.
void Camera::DescribeFields(FieldTable<Camera>& fields) {
    fields.Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("near", &Camera::nearClipPlane)
        .Field("far", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("renderType", &Camera::renderType)
        .Field("cameraStack", &Camera::cameraStack)
        .Field("rect", &Camera::rect);
}

// Maps -halfHeight..halfHeight onto the pixel rect's height. With halfHeight 5 and a rect 1080
// high starting at 0, a point 2.5 above the centre lands at (0.25 + 0.5) * 1080 = 810.
Vector3 CameraView::ToScreen(const Vector3& world) const {
    const Vector3 v = ToView(world);
    return {pixelRect.x + (v.x / halfWidth * 0.5f + 0.5f) * pixelRect.z,
            pixelRect.y + (v.y / halfHeight * 0.5f + 0.5f) * pixelRect.w, v.z};
}

// The exact inverse of ToScreen: undoes the pixel mapping, then walks from the camera position
// along its three axes.
Vector3 CameraView::FromScreen(const Vector3& screen) const {
    const float x = ((screen.x - pixelRect.x) / pixelRect.z * 2.0f - 1.0f) * halfWidth;
    const float y = ((screen.y - pixelRect.y) / pixelRect.w * 2.0f - 1.0f) * halfHeight;
    return position + right * x + up * y + forward * screen.z;
}

glm::mat4 CameraView::ViewProjection() const {
    const float depth = std::max(1e-4f, farClip - nearClip);
    // Each row is a camera axis scaled so that the view's half size becomes 1; the shifts move the
    // camera to the origin. Along forward, the near plane comes out at -1 and the far plane at +1.
    const Vector3 rows[3] = {right / halfWidth, up / halfHeight, forward * (2.0f / depth)};
    const float shifts[3] = {-glm::dot(position, rows[0]), -glm::dot(position, rows[1]),
                             -glm::dot(position, rows[2]) - 2.0f * nearClip / depth - 1.0f};
    glm::mat4 m(0.0f);
    for (int row = 0; row < 3; ++row) {
        // glm indexes by column first, hence the swapped indices.
        for (int column = 0; column < 3; ++column) m[column][row] = rows[row][column];
        m[3][row] = shifts[row];
    }
    m[3][3] = 1.0f;
    return m;
}

Camera::Camera() {
    if (Engine::HasCurrent()) RenderModule::Get().Add(this);
}

Camera::~Camera() {
    // Find may give null when the module is gone; otherwise the list would keep a dangling
    // pointer.
    if (RenderModule* module = RenderModule::Find()) module->Remove(this);
}

glm::vec4 Camera::pixelRect() const {
    return View().pixelRect;
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().z);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().w);
}

float Camera::aspect() const {
    if (_aspectOverride > 0.0f) return _aspectOverride;
    const glm::vec4 r = pixelRect();
    return r.z / r.w;
}

CameraView Camera::ViewFor(int targetWidth, int targetHeight) const {
    CameraView view;
    const Transform* t = transform();
    const Quaternion rotation = t ? t->rotation() : Quat::Identity();
    view.position = t ? t->position() : Vector3(0.0f);
    view.right = rotation * Axis::Right;
    view.up = rotation * Axis::Up;
    view.forward = rotation * Axis::Forward;
    const float w = static_cast<float>(std::max(1, targetWidth)),
                h = static_cast<float>(std::max(1, targetHeight));
    // Clamps the edges, not the width, so a rect hanging over the target is cut off. On a 1920
    // wide target, x 0.5 with width 1 gives pixels 960 to 1920.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    // At least one pixel each way, because the ratio below and FromScreen divide by these sizes.
    view.pixelRect = {x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h)};
    view.targetHeight = h;
    // An override changes how much world width is shown, not the pixel rect, so the picture is
    // stretched to fit.
    const float ratio = _aspectOverride > 0.0f ? _aspectOverride : view.pixelRect.z / view.pixelRect.w;
    view.halfHeight = std::max(1e-4f, orthographicSize);
    view.halfWidth = view.halfHeight * ratio;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    return view;
}

CameraView Camera::View() const {
    if (targetTexture) return ViewFor(targetTexture->width(), targetTexture->height());
    return ViewFor(Display::width(), Display::height());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return View().ToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return View().FromScreen(screen);
}

// Runs from 0 to 1 across the camera's own rect, not the whole target. With a rect covering pixels
// 960 to 1920, screen x 1440 gives 0.5.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const CameraView view = View();
    const Vector3 screen = view.ToScreen(world);
    return {(screen.x - view.pixelRect.x) / view.pixelRect.z,
            (screen.y - view.pixelRect.y) / view.pixelRect.w, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const CameraView view = View();
    return view.FromScreen({view.pixelRect.x + viewport.x * view.pixelRect.z,
                            view.pixelRect.y + viewport.y * view.pixelRect.w, viewport.z});
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const CameraView view = View();
    // The projection is orthographic, so all rays share the view direction and only their origins
    // differ.
    return Ray(view.FromScreen({screen.x, screen.y, nearClipPlane}), view.forward);
}

void Camera::AddToStack(Camera* overlay) {
    if (!overlay || overlay == this) return;
    for (const auto& entry : cameraStack) {
        if (entry.get() == overlay) return;
    }
    cameraStack.emplace_back(overlay);
}

void Camera::RemoveFromStack(Camera* overlay) {
    // Also drops entries whose camera no longer exists.
    std::erase_if(cameraStack,
                  [overlay](const ObjectRef<Camera>& entry) { return !entry || entry.get() == overlay; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> found;
    RenderModule* module = RenderModule::Find();
    if (!module) return found;
    for (Camera* camera : module->cameras()) {
        if (camera->gameObject() && camera->isActiveAndEnabled()) found.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the module's list order from call to call.
    std::stable_sort(found.begin(), found.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return found;
}

Camera* Camera::main() {
    RenderModule* module = RenderModule::Find();
    if (!module) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : module->cameras()) {
        // A camera is listed from its constructor on, so it may have no game object yet. The
        // search follows list order and ignores depth.
        if (!camera->gameObject() || !camera->isActiveAndEnabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
