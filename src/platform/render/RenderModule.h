#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"

struct SDL_Surface;

namespace engine {

class Camera;
class FrameDrawer;
class GameWindow;
class RenderDevice;
class ParticleSystem;
class ShapeRenderer;
class TextCache;
class Texture;
class WorldText;

struct DrawTarget;

// What a drawing hook is drawing into: the GL context is current, the framebuffer and viewport
// are the target's.
struct RenderContext {
    int width = 0;  // pixels of the current target
    int height = 0;
    Camera* camera = nullptr;  // the camera just drawn; null for overlays
    bool offscreen = false;    // a screenshot or a render texture rather than the window
};

// The engine's rendering service: keeps the cameras, renderers, texts and particle systems of the
// running engine, simulates particles after routines and draws the frame in the render phase when
// a window is open. Without a display every component keeps its state and nothing is drawn.
// Headless displays draw on demand (Display::SaveScreenshot, Display::RenderNow) into a
// framebuffer object of an EGL surfaceless context; a window draws and presents every frame. Both
// draw with the same GL code; a screenshot with no display open makes a headless context.
// Installs the animation system's property writer: a curve naming "_Name" (or "_Name.r" ... ".a",
// ".x" ... ".w" for one channel) sets that property in the first block of the object's renderers.
class RenderModule final : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;

    // Made on first use; Find() is null when there is none (or no engine).
    static RenderModule& Get();
    static RenderModule* Find();

    int Order() const override { return kLastOrder; }  // after other modules' render work
    void AfterRoutines() override;
    void Render() override;
    void Shutdown() override;

    // Hooks for other services (interface canvases, the console overlay). The camera hook runs
    // after the world content of every camera, base and overlay; overlays after all cameras.
    Event<const RenderContext&> onCameraRendered;
    Event<const RenderContext&> onOverlay;
    // Raised before the GL context goes: delete what was made in it.
    Event<> onContextLost;

    // Draws one whole frame (render textures, cameras, hooks) into the target.
    void DrawFrame(const DrawTarget& target);
    // Draws the frame into an off-screen picture of that size and reads it back; null if it cannot.
    // Makes a headless context when no display is open.
    SDL_Surface* Capture(int width, int height);
    // The GL device, made headless when no display is open; null (and an error logged) if no
    // context can be made.
    RenderDevice* EnsureDevice();
    RenderDevice* device() { return _device.get(); }
    FrameDrawer& drawer() { return *_drawer; }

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
        bool open = false;
        bool headless = true;
        bool videoStarted = false;
        int width = 540;  // the picture's size asked for; the screen size while no display is open
        int height = 960;
    };
    const DisplayState& display() const { return _display; }
    GameWindow* window() { return _window.get(); }
    // False with `error` saying what is missing.
    bool OpenDisplay(int width, int height, bool headless, const std::string& title, std::string& error);
    void CloseDisplay();
    // The picture's rectangle in the window, or the headless screen.
    DrawTarget ScreenTarget();

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

private:
    void DropDevice();
    bool OpenWindow(const std::string& title, std::string& error);

    DisplayState _display;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<RenderDevice> _device;
    uint64_t _eventToken = 0;
    std::vector<Camera*> _cameras;
    std::vector<ShapeRenderer*> _shapes;
    std::vector<WorldText*> _texts;
    std::vector<ParticleSystem*> _particleSystems;
    std::unique_ptr<TextCache> _textCache;
    std::unique_ptr<FrameDrawer> _drawer;
    std::unique_ptr<Texture> _particleTexture;
};

}  // namespace engine
