/*
 * Keeps the lists of live cameras, shapes, texts and particle systems, advances the particles once
 * routines have run, and has FrameDrawer draw the scene to a window or an off-screen framebuffer.
 * OpenDisplay sets up either kind of output, and Capture can draw a picture even with no display
 * open, because EnsureDevice makes a headless device when there is none. GPU resources depend on
 * the device, the device on its context and a window's context on the window, so CloseDisplay
 * takes them down in that order. Animated material properties also reach the renderers through a
 * writer registered here.
 */
#include "platform/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/animation/AnimatedProperties.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/GameWindow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldText.h"

namespace engine {
namespace {

// Erases the first match and keeps the order of the rest; an item that is not in the list is
// ignored.
template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

constexpr int kTrimEveryFrames = 120;

// SDL's stand-in drivers for "no screen": a window made with them is never seen.
bool IsScreenless(const char* driver) {
    // A null driver name becomes an empty string and counts as screenless, as std::string cannot
    // be built from null.
    const std::string name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}

// "_Name.a" -> property "_Name", channel 3; "_Name" -> channel -1 (a float).
int SplitChannel(const std::string& property, std::string& name) {
    // Both spellings share channels through the modulo: 'g' is at 1 and 'y' at 5, and 5 % 4 = 1.
    // Exactly one known letter must follow the last dot, otherwise the whole string is taken as
    // the name of a float.
    static const std::string kChannels = "rgbaxyzw";
    const size_t dot = property.rfind('.');
    if (dot != std::string::npos && dot + 2 == property.size()) {
        const size_t channel = kChannels.find(property[dot + 1]);
        if (channel != std::string::npos) {
            name.assign(property, 0, dot);
            return static_cast<int>(channel % 4);
        }
    }
    name = property;
    return -1;
}

// Writes the value to each Renderer on the object, changing one entry of its property block. The
// block is fetched, edited and set again so that the renderer's other overrides survive. The name
// and block are reused between calls to avoid allocating, one pair per thread.
void WriteProperty(GameObject& target, const std::string& property, float value) {
    static thread_local std::string name;
    const int channel = SplitChannel(property, name);
    const int id = Shader::PropertyToID(name);
    static thread_local MaterialPropertyBlock block;
    for (const auto& component : target.components()) {
        auto* renderer = dynamic_cast<Renderer*>(component.get());
        if (!renderer) continue;
        renderer->GetPropertyBlock(block);
        if (channel < 0) {
            // A property that is in the block as neither colour nor vector is treated as a colour
            // starting from white: writing 0.5 to "_Color.a" first gives (1, 1, 1, 0.5). An
            // existing vector stays a vector.
            block.SetFloat(id, value);
        } else if (block.HasColor(id) || !block.HasVector(id)) {
            Color color = block.HasColor(id) ? block.GetColor(id) : Color::White();
            (&color.r)[channel] = value;
            block.SetColor(id, color);
        } else {
            glm::vec4 vector = block.GetVector(id);
            vector[channel] = value;
            block.SetVector(id, vector);
        }
        renderer->SetPropertyBlock(block);
    }
}

// Registers the writer during static initialisation, before a module exists. The constructor's
// cast to void merely counts as a use of the constant.
const bool g_propertyWriter = AnimatedProperties::SetWriter(WriteProperty);

}  // namespace

RenderModule::RenderModule()
    : _textCache(std::make_unique<TextCache>()), _drawer(std::make_unique<FrameDrawer>()) {
    (void)g_propertyWriter;
}

// The display is closed first, so the text cache gives up its GPU side while the context still
// exists.
RenderModule::~RenderModule() {
    CloseDisplay();
    _textCache->Clear();
}

// Needs a current engine; Find is the variant for code that may run without one, and returns null
// then.
RenderModule& RenderModule::Get() {
    return Engine::Current().Module<RenderModule>();
}

RenderModule* RenderModule::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<RenderModule>() : nullptr;
}

// The lists hold plain pointers and own nothing, so whatever is added must be removed before it is
// destroyed.
void RenderModule::Add(Camera* camera) {
    _cameras.push_back(camera);
}
void RenderModule::Remove(Camera* camera) {
    RemoveFrom(_cameras, camera);
}
void RenderModule::Add(ShapeRenderer* renderer) {
    _shapes.push_back(renderer);
}
void RenderModule::Remove(ShapeRenderer* renderer) {
    RemoveFrom(_shapes, renderer);
}
void RenderModule::Add(WorldText* text) {
    _texts.push_back(text);
}
void RenderModule::Remove(WorldText* text) {
    RemoveFrom(_texts, text);
}
void RenderModule::Add(ParticleSystem* system) {
    _particleSystems.push_back(system);
}
void RenderModule::Remove(ParticleSystem* system) {
    RemoveFrom(_particleSystems, system);
}

// Made on first use and kept afterwards, so the reference stays good for later calls.
Texture& RenderModule::particleTexture() {
    if (!_particleTexture) {
        // A soft round dot: full in the middle, fading out towards the rim.
        constexpr int kSize = 32;
        std::vector<uint32_t> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Full alpha reaches out to d = 0.6, where (1 - 0.6) * 2.5 = 1; at 0.8 it is half,
                // and from 1 outwards it is zero.
                const float alpha = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
                // Alpha is the lowest byte. The colour stays white even where alpha is zero, so
                // filtering does not darken the rim.
                pixels[y * kSize + x] = 0xFFFFFF00u | static_cast<uint32_t>(alpha * 255.0f + 0.5f);
            }
        }
        _particleTexture = Texture::FromPixels(kSize, kSize, pixels);
        _particleTexture->SetName("ParticleDot");
    }
    return *_particleTexture;
}

void RenderModule::AfterRoutines() {
    // Goes by index and reads the size each turn, so the loop stays valid if a system is added
    // while it runs.
    for (size_t i = 0; i < _particleSystems.size(); ++i) {
        ParticleSystem* system = _particleSystems[i];
        if (!system->gameObject() || !system->isActiveAndEnabled()) continue;
        system->Simulate(system->simulateUnscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    if (Time::frameCount % kTrimEveryFrames == 0) _textCache->Trim();
}

// Draws only to an open window; a headless display gets its picture from Capture instead.
void RenderModule::Render() {
    if (!_display.open || _display.headless || !_window || !_device) return;
    const DrawTarget target = ScreenTarget();
    if (target.width <= 0 || target.height <= 0) return;  // minimised
    _device->context().MakeCurrent();
    DrawFrame(target);
    _device->context().Present();
}

void RenderModule::Shutdown() {
    CloseDisplay();
    _textCache->Clear();
}

// A window is drawn through framebuffer 0, limited to its picture rectangle. Without one the
// target is the off-screen framebuffer at the display's size.
DrawTarget RenderModule::ScreenTarget() {
    if (_window) {
        const PixelRect picture = _window->pictureRect();
        return {0, picture.x, picture.y, picture.width, picture.height, false};
    }
    const unsigned framebuffer = _device ? _device->offscreen().name() : 0u;
    return {framebuffer, 0, 0, _display.width, _display.height, true};
}

void RenderModule::DrawFrame(const DrawTarget& target) {
    if (target.width <= 0 || target.height <= 0 || !_device) return;
    _drawer->Draw(*this, *_device, target);
}

int RenderModule::lastDrawCalls() const {
    return _drawer->drawCalls();
}
int RenderModule::lastTriangles() const {
    return _drawer->triangles();
}

// Returns whatever device exists, a window's included, and otherwise makes a headless one. A
// failure is logged and returns null, and the next call tries again.
RenderDevice* RenderModule::EnsureDevice() {
    if (_device) return _device.get();
    std::string error;
    auto context = GlContext::MakeHeadless(error);
    if (context) _device = RenderDevice::Create(std::move(context), error);
    if (!_device) Debug::LogError("Display: " + error);
    return _device.get();
}

// Draws the scene afresh at the requested size rather than copying the screen, so the result can
// differ in size from the window. Returns null when there is no device, a side is not positive or
// the framebuffer cannot be made.
SDL_Surface* RenderModule::Capture(int width, int height) {
    RenderDevice* device = EnsureDevice();
    if (!device || width <= 0 || height <= 0) return nullptr;
    device->context().MakeCurrent();
    FrameBuffer& offscreen = device->offscreen();
    if (!offscreen.Ensure(width, height, false)) {
        Debug::LogError("Display: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                        " framebuffer");
        return nullptr;
    }
    _drawer->Draw(*this, *device, {offscreen.name(), 0, 0, width, height, true});
    // Bound again so that the pixels are read from this framebuffer, whatever drawing left bound.
    offscreen.Bind();
    return FrameBuffer::ReadPixels(0, 0, width, height);
}

// Closes the current display first, so a failed call leaves none open. Sizes below 1 are raised to
// 1, and `open` is set only once everything has succeeded.
bool RenderModule::OpenDisplay(int width, int height, bool headless, const std::string& title,
                               std::string& error) {
    CloseDisplay();
    _display.width = std::max(1, width);
    _display.height = std::max(1, height);
    _display.headless = headless;
    if (!headless && !OpenWindow(title, error)) {
        // OpenWindow returns early without cleaning up, so this undoes the steps it did complete.
        CloseDisplay();
        return false;
    }
    if (headless) {
        if (!EnsureDevice()) {
            error = "nothing to draw with headless (no OpenGL ES 3.0 context)";
            return false;
        }
        if (!_device->offscreen().Ensure(_display.width, _display.height, false)) {
            error = "cannot make the off-screen framebuffer";
            DropDevice();
            return false;
        }
        // There is no window to report its size to input, so the size is given here.
        Engine::Current().Module<InputModule>().SetScreenSize(_display.width, _display.height);
    }
    _display.open = true;
    return true;
}

// Each step needs the one before: video, window, context, device, then input events. On failure it
// leaves its partial state for CloseDisplay to take down.
bool RenderModule::OpenWindow(const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display was found (") + SDL_GetError() + "); --headless runs without one";
        return false;
    }
    // Set right after the start succeeds, so that each later failure still gets its matching
    // SDL_QuitSubSystem.
    _display.videoStarted = true;
    // Starting video can succeed with a driver that shows nothing, so success alone does not prove
    // there is a screen.
    if (IsScreenless(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display was found (no X server or Wayland; SDL's video driver is \"") +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") +
                "\"); --headless runs without one";
        return false;
    }
    const bool restore = _display.width == kDefaultWidth && _display.height == kDefaultHeight;
    _window = GameWindow::Open(_display.width, _display.height, title, restore, error);
    if (!_window) return false;
    auto context = GlContext::MakeForWindow(_window->sdl(), error);
    if (!context) return false;
    // Missing vsync is only logged, as drawing works without it.
    if (!context->SetVsync(true))
        Debug::Log("Display: no vsync; frames are capped by the frame rate instead");
    _device = RenderDevice::Create(std::move(context), error);
    if (!_device) return false;
    InputModule& input = Engine::Current().Module<InputModule>();
    // The handler captures `this`, so its token is kept for CloseDisplay to unsubscribe.
    _eventToken = input.onRawEvent().Subscribe([this](const SDL_Event& event) {
        if (_window) _window->HandleEvent(event);
    });
    _window->TellInput();
    return true;
}

// The context is made current and listeners are told before the device goes, so they can still
// free their GL objects. With no device, the event is not raised.
void RenderModule::DropDevice() {
    if (!_device) return;
    _device->context().MakeCurrent();
    onContextLost.Raise();
    _textCache->ReleaseGpu();
    _device.reset();
}

// Runs the setup backwards and checks each part, so it can be called repeatedly or on a
// half-opened display. The device goes before the window because its context was made for that
// window.
void RenderModule::CloseDisplay() {
    if (_eventToken) {
        // The engine or its input module may already be gone at shutdown; then only the token is
        // cleared.
        if (InputModule* input = Engine::HasCurrent() ? Engine::Current().FindModule<InputModule>() : nullptr)
            input->onRawEvent().Unsubscribe(_eventToken);
        _eventToken = 0;
    }
    DropDevice();
    _window.reset();
    if (_display.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _display.videoStarted = false;
    }
    _display.open = false;
}

}  // namespace engine
