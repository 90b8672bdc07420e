#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/UiRect.h"

namespace engine {

template <typename T>
class FieldTable;
class Camera;
class Graphic;
struct CameraView;
class RectTransform;
class UiBatch;

// Overlay: over everything, after all cameras. Camera: drawn right after `worldCamera` (the
// interface camera, usually an overlay in the main camera's stack); without a usable camera it
// draws as an overlay. World: a rectangle in the scene (health bars), drawn by every camera that
// sees its layer, hidden by what stands in front of it. World canvases are laid out only when a
// camera draws them: they take no pointers, so a frame that draws nothing spends nothing on them.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface tree: lays out its RectTransforms top-down every frame and draws their
// graphics in hierarchy order (later siblings on top). Screen canvases fill the screen and scale
// with it: canvas units are pixels of a `referenceResolution` screen, matched to the real width
// (matchWidthOrHeight 0), height (1) or in between, so a 1080-wide layout fills any portrait phone.
// Canvases below another canvas are drawn as part of it.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    ObjectRef<Camera> worldCamera;
    int sortingOrder = 0;  // higher draws later and is hit first
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScale = 1.0f;  // screen pixels per canvas unit without scaling
    // World canvases: drawn square to the view of each camera that draws them, at their place
    // and scale, however their object is turned (a bar over a character that spins).
    bool faceCamera = false;

    static void DescribeFields(FieldTable<Canvas>& fields);

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFor(Vector2 screenSize) const;
    float scaleFactor() const { return _scale; }
    bool isRootCanvas() const;
    bool isScreenSpace() const { return renderMode != CanvasRenderMode::WorldSpace; }

    // Lays the tree out for the screen size (pixels); fills the draw list. `view`: the camera a
    // world canvas is drawn for, which a canvas facing the camera turns to.
    void Layout(Vector2 screenSize, const CameraView* view = nullptr);
    // Canvas space to world space of a world canvas, as drawn for `view` (null: as it stands).
    glm::mat4 WorldMatrix(const CameraView* view) const;
    // Of a world canvas laid out facing a camera: where a world point lands in the target, in
    // pixels, so texts can sit on whole pixels as they do on screen canvases. False otherwise.
    bool TargetPixel(const Vector3& world, Vector2& pixel) const;
    // Graphics in drawing order, as of the last layout.
    const std::vector<Graphic*>& graphics() const { return _graphics; }
    // Appends every graphic's quads; `pixelsPerUnit` is target pixels per canvas unit, which texts
    // are rasterised at.
    void Populate(UiBatch& batch, float pixelsPerUnit);
    RectTransform* rectTransform() const;
    // Its quads, kept from draw to draw.
    UiBatch& batch() { return *_batch; }

private:
    void Visit(RectTransform& node, const UiRect& parentRect, const glm::mat4& parentMatrix, float alpha,
               bool blocks, bool interactable, bool clipped, UiRect clip);
    void Collect(RectTransform& node);

    std::vector<Graphic*> _graphics;
    std::unique_ptr<UiBatch> _batch;
    float _scale = 1.0f;
    // World to target pixels (x and y rows) of the camera last faced; valid when `_facing`.
    glm::vec4 _pixelX{0.0f}, _pixelY{0.0f};
    bool _facing = false;
};

}  // namespace engine
