#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class UiBatch;
struct RenderContext;

// The interface service: keeps the canvases, routes the input's pointer events through the event
// system right after input is read (so handlers run before Update), and draws the canvases from
// the renderer's hooks: screen canvases of the interface camera right after that camera (on top
// of the world), overlay canvases after every camera, world canvases with each camera that sees
// their layer. World canvases (a bar over every character) go out far to near in one shared
// batch, so hundreds of them cost one upload and a draw per texture, and those out of the view
// are not laid out at all. While it exists it answers the run script's `tap` steps.
class UiModule final : public EngineModule {
public:
    UiModule();
    ~UiModule() override;

    static UiModule& Get();
    static UiModule* Find();

    int Order() const override { return -900; }  // right after input
    void PollInput() override;
    void Shutdown() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    // Root canvases by sort order (stable); screen canvases only when asked.
    void CanvasesInDrawOrder(std::vector<Canvas*>& out, bool screenOnly) const;
    // Lays out every root screen canvas for the current screen (world ones are laid out as they
    // are drawn).
    void LayoutAll();
    // World canvases of the last camera that drew any, and the quads of that draw.
    size_t lastWorldCanvasCount() const { return _worldDrawn; }
    const UiBatch& worldBatch() const { return *_worldBatch; }

    EventSystem& eventSystem() { return _events; }
    FontLibrary& fonts() { return _fonts; }

    const std::optional<UiRect>& safeAreaOverride() const { return _safeArea; }
    void SetSafeAreaOverride(std::optional<UiRect> area) { _safeArea = area; }

    // Clicks the interactable button of the active object of that name through a scripted
    // pointer at its centre; "" when done, otherwise why not.
    std::string Tap(const std::string& objectName);

private:
    void Subscribe();
    void DrawForCamera(const RenderContext& context);
    void DrawOverlay(const RenderContext& context);
    void DrawScreenCanvas(Canvas& canvas, const RenderContext& context);
    void DrawWorldCanvases(const RenderContext& context);
    bool DrawsWithCamera(const Canvas& canvas) const;
    void ReleaseGpu();

    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _order;  // scratch
    struct WorldItem {
        float depth;
        Canvas* canvas;
    };
    std::vector<WorldItem> _world;  // scratch: world canvases in view, far first
    std::unique_ptr<UiBatch> _worldBatch;
    size_t _worldDrawn = 0;
    EventSystem _events;
    FontLibrary _fonts;
    std::optional<UiRect> _safeArea;
    SubscriptionToken _cameraToken = 0;
    SubscriptionToken _overlayToken = 0;
    SubscriptionToken _lostToken = 0;
    bool _subscribed = false;
};

}  // namespace engine
