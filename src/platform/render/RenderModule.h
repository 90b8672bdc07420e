#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Camera;
class FrameDrawer;
class ParticleSystem;
class ShapeRenderer;
class TextCache;
class Texture;
class WorldText;

// What a drawing hook is drawing into.
struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    int width = 0;  // pixels of the current target
    int height = 0;
    Camera* camera = nullptr;  // the camera just drawn; null for overlays
    bool offscreen = false;    // a screenshot or a render texture rather than the window
};

// The engine's rendering service: keeps the cameras, renderers, texts and particle systems of the
// running engine, simulates particles after routines and draws the frame in the render phase when
// a display is open. Without a display every component keeps its state and nothing is drawn.
// Headless displays draw on demand (Display::SaveScreenshot, Display::RenderNow); a window draws
// and presents every frame.
class RenderModule final : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;

    // Made on first use; Find() is null when there is none (or no engine).
    static RenderModule& Get();
    static RenderModule* Find();

    int Order() const override { return 1000; }  // after other modules' render work
    void AfterRoutines() override;
    void Render() override;
    void Shutdown() override;

    // Hooks for other services (interface canvases, the console overlay). The camera hook runs
    // after the world content of every camera, base and overlay; overlays after all cameras.
    Event<const RenderContext&> onCameraRendered;
    Event<const RenderContext&> onOverlay;
    // Raised before a renderer is destroyed: drop every texture made for it.
    Event<SDL_Renderer*> onRendererDestroyed;

    // Draws one whole frame (render textures, cameras, hooks) into the renderer's screen target.
    void DrawFrame(SDL_Renderer* renderer, int width, int height, bool offscreen);
    // Frees everything made for a renderer that is about to be destroyed.
    void ReleaseRenderer(SDL_Renderer* renderer);

    // Statistics of the last drawn frame.
    int lastDrawCalls() const;
    int lastTriangles() const;

    // Registries: components add themselves when made and leave when destroyed.
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(ShapeRenderer* renderer);
    void Remove(ShapeRenderer* renderer);
    void Add(WorldText* text);
    void Remove(WorldText* text);
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<ShapeRenderer*>& shapes() const { return _shapes; }
    const std::vector<WorldText*>& texts() const { return _texts; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particleSystems; }

    TextCache& textCache() { return *_textCache; }
    // A soft round dot for particles without a texture.
    Texture& particleTexture();

    // Display state (see Display).
    struct DisplayState {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Surface* surface = nullptr;  // headless target
        bool open = false;
        bool headless = true;
        bool videoStarted = false;
        int width = 540;  // requested size; the screen size while no display is open
        int height = 960;
    };
    DisplayState& display() { return _display; }
    bool OpenDisplay(int width, int height, bool headless, const std::string& title);
    void CloseDisplay();

private:
    DisplayState _display;
    std::vector<Camera*> _cameras;
    std::vector<ShapeRenderer*> _shapes;
    std::vector<WorldText*> _texts;
    std::vector<ParticleSystem*> _particleSystems;
    std::unique_ptr<TextCache> _textCache;
    std::unique_ptr<FrameDrawer> _drawer;
    std::unique_ptr<Texture> _particleTexture;
};

}  // namespace engine
