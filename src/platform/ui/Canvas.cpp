/*
 * Lays out a tree of RectTransforms and gathers its graphics for drawing. Layout works out the
 * root's rectangle, scale and matrix; Visit then walks down from there, placing a node before its
 * children and handing group and clip state on to them. That state is also stored on the nodes,
 * where Populate and pointer hit tests read it. Populate therefore needs an earlier Layout, and
 * the draw list holds plain pointers, good only until the tree changes.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuTexture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiModule.h"

namespace engine {

HM_REGISTER(Canvas);
static const bool g_renderModeNames =
    EnumNames::Register<CanvasRenderMode>({{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                           {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                           {"WorldSpace", CanvasRenderMode::WorldSpace}});

void Canvas::DescribeFields(FieldTable<Canvas>& fields) {
    fields.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScale", &Canvas::constantScale)
        .Field("faceCamera", &Canvas::faceCamera);
}

Canvas::Canvas() : _batch(std::make_unique<UiBatch>()) {
    if (Engine::HasCurrent()) UiModule::Get().Add(this);
}

Canvas::~Canvas() {
    // Find can give null, so a canvas that outlives the module skips the removal.
    if (UiModule* module = UiModule::Find()) module->Remove(this);
    // Its GL buffers live in the renderer's context, which is current whenever it exists.
    if (GpuTexture::liveContext() != 0) _batch->Release();
}

// The result is above zero on either path, which Layout relies on when it divides by it. With a
// 1080x1920 reference, a 2160x960 screen and a match of 0.5, the logs are 1 and -1, they average
// to 0 and the scale is 1; with a match of 0 it is 2. Raising the screen size to at least 1 keeps
// the logarithm finite for an empty screen.
float Canvas::ScaleFor(Vector2 screenSize) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return constantScale > 0.0f ? constantScale : 1.0f;
    // Lerp in log space, so matching half-way treats a doubled width and a halved height alike.
    const float byWidth = std::log2(std::max(1.0f, screenSize.x) / referenceResolution.x);
    const float byHeight = std::log2(std::max(1.0f, screenSize.y) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform()->parent();
    // The search starts at the parent, or the canvas would find itself.
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

glm::mat4 Canvas::WorldMatrix(const CameraView* view) const {
    if (!faceCamera || !view) return transform()->localToWorldMatrix();
    // The camera's axes become the columns in place of the object's own rotation; only its
    // position and scale are kept.
    const glm::mat4 facing(glm::vec4(view->right, 0.0f), glm::vec4(view->up, 0.0f),
                           glm::vec4(view->forward, 0.0f), glm::vec4(transform()->position(), 1.0f));
    return glm::scale(facing, transform()->lossyScale());
}

bool Canvas::TargetPixel(const Vector3& world, Vector2& pixel) const {
    if (!_facing) return false;
    const glm::vec4 point(world, 1.0f);
    pixel = {glm::dot(_pixelX, point), glm::dot(_pixelY, point)};
    return true;
}

void Canvas::Layout(Vector2 screenSize, const CameraView* view) {
    // Cleared before the root check, so a canvas without a RectTransform draws nothing instead of
    // its old list.
    _graphics.clear();
    RectTransform* root = rectTransform();
    if (!root) return;
    UiRect rect;
    glm::mat4 matrix(1.0f);
    if (isScreenSpace()) {
        _scale = ScaleFor(screenSize);
        // The canvas rectangle is centred on zero and the matrix moves it to the middle of the
        // screen. A 540x960 screen at scale 0.5 gives a 1080x1920 rectangle starting at (-540,
        // -960), and that corner lands on pixel (0, 0).
        const Vector2 size = screenSize / _scale;
        rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        matrix = glm::scale(glm::translate(glm::mat4(1.0f), Vector3(screenSize * 0.5f, 0.0f)),
                            Vector3(_scale, _scale, 1.0f));
    } else {
        _scale = 1.0f;
        _facing = faceCamera && view;
        if (_facing) {
            // Pixels per world unit: a view 1000 pixels wide with a half width of 5 gives 100. The
            // last term of each row shifts the result so that the camera's position lands in the
            // middle of its pixel rectangle. The mapping has no divide by depth.
            const float sx = 0.5f * view->pixelRect.z / view->halfWidth;
            const float sy = 0.5f * view->pixelRect.w / view->halfHeight;
            _pixelX = {view->right * sx, view->pixelRect.x + 0.5f * view->pixelRect.z -
                                             glm::dot(view->position, view->right) * sx};
            _pixelY = {view->up * sy, view->pixelRect.y + 0.5f * view->pixelRect.w -
                                          glm::dot(view->position, view->up) * sy};
        }
        // Puts the pivot at the object's origin: a 200x40 canvas with its pivot at 0.5 starts at
        // (-100, -20).
        rect = {-root->pivot.x * root->sizeDelta.x, -root->pivot.y * root->sizeDelta.y, root->sizeDelta.x,
                root->sizeDelta.y};
        matrix = WorldMatrix(view);
    }
    root->PlaceRoot(rect, matrix, this);
    Visit(*root, rect, matrix, 1.0f, true, true, false, UiRect{});
}

// The inherited values are passed by value, so what a group or mask changes here reaches its own
// subtree but not its siblings.
void Canvas::Visit(RectTransform& node, const UiRect& parentRect, const glm::mat4& parentMatrix, float alpha,
                   bool blocks, bool interactable, bool clipped, UiRect clip) {
    const bool isRoot = &node == rectTransform();
    // The root already has its rectangle from PlaceRoot; placing it against a parent would
    // overwrite that.
    if (!isRoot) node.Place(parentRect, parentMatrix, this);
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        // The reset comes before the group's own values are applied, so those still count. The
        // clip is not reset: such a group stays inside the masks above it.
        if (group->ignoreParentGroups) alpha = blocks = interactable = true;
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        blocks = blocks && group->blocksRaycasts;
        interactable = interactable && group->interactable;
    }
    if (auto* layout = node.GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled()) {
        layout->Arrange(node);
        if (!isRoot) node.Place(parentRect, parentMatrix, this);  // it may have fitted its height
    }
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled() && isScreenSpace()) {
        // Read after the layout group has run, so the mask clips to the final size. A nested mask
        // can only narrow the clip it inherits.
        const UiRect own = node.screenRect();
        clip = clipped ? own.Intersect(clip) : own;
        clipped = true;
    }
    node.groupAlpha = alpha;
    node.groupBlocksRaycasts = blocks;
    node.groupInteractable = interactable;
    node.clipped = clipped;
    node.clipRect = clip;
    // Collected before the children are visited, which puts a parent's graphics behind theirs.
    Collect(node);
    for (Transform* child : node.transform()->children()) {
        // Skipping a child skips its whole subtree, and so does a child without a RectTransform.
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (auto* rect = child->GetComponent<RectTransform>())
            Visit(*rect, node.rect(), node.drawMatrix(), alpha, blocks, interactable, clipped, clip);
    }
}

void Canvas::Collect(RectTransform& node) {
    for (const auto& component : node.gameObject()->components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->isActiveAndEnabled()) _graphics.push_back(graphic);
    }
}

void Canvas::Populate(UiBatch& batch, float pixelsPerUnit) {
    for (Graphic* graphic : _graphics) {
        const RectTransform* rect = graphic->rectTransform();
        // Fully faded graphics add no quads but stay in the list, so they can still be hit by
        // pointers unless their group stops blocking.
        if (!rect || rect->groupAlpha <= 0.0f) continue;
        // Set for each graphic, clipped or not, so the previous one's clip does not carry over.
        batch.SetClip(rect->clipped, rect->clipRect);
        graphic->Populate(batch, *rect, pixelsPerUnit);
    }
}

}  // namespace engine
