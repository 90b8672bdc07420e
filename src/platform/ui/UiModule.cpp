/*
 * Connects canvases with input and rendering. Polling lays out the screen canvases before pointer
 * events are processed, while the render hooks fill and draw batches: one per screen canvas, and a
 * shared one for world canvases. Screen canvases are laid out again when drawn. The canvas list
 * holds plain pointers that this module does not own, so a canvas has to be removed before it is
 * destroyed.
 */
#include "platform/ui/UiModule.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptActions.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"

namespace engine {
namespace {

// Scripted taps use the first finger, as a player's tap would.
constexpr int kTapPointerId = 0;
// Depth range of screen canvases: local z of interface objects stays well inside it.
constexpr float kScreenDepth = 10000.0f;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// The script's taps reach the interface of the running engine, from its first canvas on.
UiModule::UiModule() : _worldBatch(std::make_unique<UiBatch>()), _events(*this) {
    ScriptActions::SetTapHandler([](const std::string& name) { return UiModule::Get().Tap(name); });
}

UiModule::~UiModule() {
    // The handler looks this module up when called, so it must not outlive it.
    ScriptActions::SetTapHandler({});
}

UiModule& UiModule::Get() {
    return Engine::Current().Module<UiModule>();
}

UiModule* UiModule::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<UiModule>() : nullptr;
}

void UiModule::Add(Canvas* canvas) {
    _canvases.push_back(canvas);
    // The renderer is needed only once a canvas exists; the flag keeps later canvases from
    // subscribing twice.
    if (!_subscribed) Subscribe();
}

void UiModule::Remove(Canvas* canvas) {
    // Erases the first match and does nothing for an unknown canvas, so a canvas should be added
    // once.
    if (auto found = std::find(_canvases.begin(), _canvases.end(), canvas); found != _canvases.end())
        _canvases.erase(found);
}

void UiModule::Subscribe() {
    _subscribed = true;
    RenderModule& render = RenderModule::Get();
    _cameraToken = render.onCameraRendered.Subscribe([this](const RenderContext& c) { DrawForCamera(c); });
    _overlayToken = render.onOverlay.Subscribe([this](const RenderContext& c) { DrawOverlay(c); });
    _lostToken = render.onContextLost.Subscribe([this] {
        for (Canvas* canvas : _canvases) canvas->batch().Release();
        _worldBatch->Release();
    });
}

void UiModule::Shutdown() {
    // Comes first, while the renderer may still have a device. The hooks capture `this`, so they
    // are then taken off if the renderer still exists.
    ReleaseGpu();
    if (RenderModule* render = RenderModule::Find(); render && _subscribed) {
        render->onCameraRendered.Unsubscribe(_cameraToken);
        render->onOverlay.Unsubscribe(_overlayToken);
        render->onContextLost.Unsubscribe(_lostToken);
    }
    _subscribed = false;
    _fonts.Clear();
}

void UiModule::ReleaseGpu() {
    RenderModule* render = RenderModule::Find();
    RenderDevice* device = render ? render->device() : nullptr;
    if (!device) return;
    // GL deletes objects of the current context, so the device's own has to be current before the
    // batches let go of theirs.
    device->context().MakeCurrent();
    for (Canvas* canvas : _canvases) canvas->batch().Release();
    _worldBatch->Release();
}

void UiModule::CanvasesInDrawOrder(std::vector<Canvas*>& out, bool screenOnly) const {
    out.clear();
    for (Canvas* canvas : _canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (screenOnly && !canvas->isScreenSpace()) continue;
        out.push_back(canvas);
    }
    // Insertion sort: stable, and it needs no buffer.
    for (size_t i = 1; i < out.size(); ++i) {
        // Moves a canvas only past a strictly higher order, so equals keep the order they were
        // added in: A 1, B 0, C 1 becomes B, A, C.
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
    }
}

void UiModule::LayoutAll() {
    const Vector2 screen = Input::screenSize();
    for (Canvas* canvas : _canvases) {
        if (canvas->isScreenSpace() && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            canvas->Layout(screen);
    }
}

void UiModule::PollInput() {
    if (_canvases.empty()) return;
    // Events are processed against rectangles of the current screen size, not those of the last
    // draw.
    LayoutAll();
    const auto& events = Input::pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) _events.Process(events[i]);
    if (Display::IsOpen() && !Display::isHeadless()) _events.UpdateHover(Input::mousePosition());
}

// False also for a camera canvas whose camera is missing or inactive; DrawOverlay then draws it,
// so it does not vanish with its camera.
bool UiModule::DrawsWithCamera(const Canvas& canvas) const {
    const Camera* camera = canvas.worldCamera.get();
    return canvas.renderMode == CanvasRenderMode::ScreenSpaceCamera && camera && camera->isActiveAndEnabled();
}

void UiModule::DrawForCamera(const RenderContext& context) {
    if (!context.camera || _canvases.empty()) return;
    DrawWorldCanvases(context);
    CanvasesInDrawOrder(_order, true);
    for (Canvas* canvas : _order) {
        if (DrawsWithCamera(*canvas) && canvas->worldCamera.get() == context.camera)
            DrawScreenCanvas(*canvas, context);
    }
}

void UiModule::DrawWorldCanvases(const RenderContext& context) {
    _world.clear();
    RenderDevice* device = RenderModule::Get().device();
    if (!device) return;
    const CameraView view = context.camera->ViewFor(context.width, context.height);
    for (Canvas* canvas : _canvases) {
        if (canvas->isScreenSpace() || !canvas->isActiveAndEnabled() ||
            !context.camera->cullingMask.Contains(canvas->gameObject()->layer()) || !canvas->isRootCanvas())
            continue;
        const Vector3 at = view.ToView(canvas->transform()->position());
        const RectTransform* root = canvas->rectTransform();
        const Vector3 scale = glm::abs(canvas->transform()->lossyScale());
        // A generous radius around the canvas position: the whole diagonal, not half, covers a
        // rectangle positioned by its corner. A size of 3 by 4 at scale 2 gives 5 * 2 = 10.
        const float reach =
            root ? glm::length(root->sizeDelta) * std::max({scale.x, scale.y, scale.z}) : 0.0f;
        // The radius counts on both sides: a canvas at depth -5 with reach 10 extends to 5 and is
        // kept for a near clip of 0.3.
        if (at.z + reach < view.nearClip || at.z - reach > view.farClip) continue;
        if (std::abs(at.x) - reach > view.halfWidth || std::abs(at.y) - reach > view.halfHeight) continue;
        _world.push_back({at.z, canvas});
    }
    if (_world.empty()) return;
    _worldDrawn = _world.size();
    std::sort(_world.begin(), _world.end(), [](const WorldItem& a, const WorldItem& b) {
        // Far ones go first because blended quads must land on what is behind them. Equal depths
        // fall back to the id, as std::sort is not stable and the order could otherwise change
        // between frames.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.canvas->GetInstanceID() < b.canvas->GetInstanceID();
    });
    const Vector2 screen = Input::screenSize();
    UiBatch& batch = *_worldBatch;
    // The batch is shared by all cameras, so it is filled and drawn within this call.
    batch.Clear();
    for (const WorldItem& item : _world) {
        Canvas& canvas = *item.canvas;
        canvas.Layout(screen, &view);
        // Gives the pixels one canvas unit covers: 100 pixels per world unit at scale 0.01 is 1.
        // The absolute value keeps it positive for a flipped canvas.
        canvas.Populate(batch, view.pixelsPerUnit() * std::abs(canvas.transform()->lossyScale().y));
    }
    // Hidden by what stands in front, but writing no depth: bars overlapping on screen blend.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    batch.Draw(*device, view.ViewProjection(), screen);
}

void UiModule::DrawOverlay(const RenderContext& context) {
    if (_canvases.empty()) return;
    // Refills the same scratch list as the camera pass, so its content holds only within one call.
    CanvasesInDrawOrder(_order, true);
    for (Canvas* canvas : _order) {
        if (!DrawsWithCamera(*canvas)) DrawScreenCanvas(*canvas, context);
    }
}

void UiModule::DrawScreenCanvas(Canvas& canvas, const RenderContext& /*context*/) {
    RenderDevice* device = RenderModule::Get().device();
    if (!device) return;
    const Vector2 screen = Input::screenSize();
    canvas.Layout(screen);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The target may differ in size from the layout's screen: 1080 pixels over 540 gives 2, and
    // with a scale factor of 1.5 a canvas unit covers 3 pixels.
    const float toTarget = static_cast<float>(viewport[3]) / std::max(1.0f, screen.y);
    UiBatch& batch = canvas.batch();
    batch.Clear();
    canvas.Populate(batch, canvas.scaleFactor() * toTarget);
    // Without the depth test, quads cover each other purely in the order they were added. It is
    // switched on again after the draw.
    glDisable(GL_DEPTH_TEST);
    batch.Draw(*device, glm::ortho(0.0f, screen.x, 0.0f, screen.y, -kScreenDepth, kScreenDepth), screen);
    glEnable(GL_DEPTH_TEST);
}

std::string UiModule::Tap(const std::string& objectName) {
    Button* button = nullptr;
    bool named = false;
    for (const auto& object : Engine::Current().objects()) {
        if (!object || !object->IsAlive() || !object->activeInHierarchy() || object->name() != objectName)
            continue;
        named = true;
        // Several objects may share the name; the search goes on past those without an enabled
        // button and stops at the first that has one.
        if (auto* found = object->GetComponent<Button>(); found && found->isActiveAndEnabled()) {
            button = found;
            break;
        }
    }
    if (!button)
        return named ? "the active object " + Quoted(objectName) + " has no enabled button"
                     : "no active object named " + Quoted(objectName);
    if (!button->IsInteractable()) return "the button " + Quoted(objectName) + " is not interactable";
    // A tap can come outside input polling, so the rectangles are brought up to date before the
    // centre is taken.
    LayoutAll();
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect || !rect->canvas() || !rect->canvas()->isScreenSpace())
        return "the button " + Quoted(objectName) + " is not on a screen canvas";
    const Vector2 centre = rect->screenRect().center();
    GameObject* top = _events.RaycastTop(centre);
    // Compares the click handler found for the topmost object, not that object itself, so
    // something else covering the centre makes the tap fail with its name.
    if (EventSystem::FindHandler<IPointerClickHandler>(top) != button->gameObject()) {
        return "the button " + Quoted(objectName) + " cannot be reached at its centre (" +
               std::to_string(static_cast<int>(centre.x)) + ", " +
               std::to_string(static_cast<int>(centre.y)) +
               "): " + (top ? Quoted(top->name()) + " is on top" : "nothing there takes pointers");
    }
    // Goes through Input instead of calling the button, so the empty result says that the click
    // was handed over, not that it was handled.
    Input::ScriptClick(centre, kTapPointerId);
    return "";
}

}  // namespace engine
