#include "platform/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldText.h"

namespace engine {
namespace {

template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

constexpr int kTrimEveryFrames = 120;

}  // namespace

RenderModule::RenderModule()
    : _textCache(std::make_unique<TextCache>()), _drawer(std::make_unique<FrameDrawer>()) {}

RenderModule::~RenderModule() {
    CloseDisplay();
    _textCache->Clear();
}

RenderModule& RenderModule::Get() {
    return Engine::Current().Module<RenderModule>();
}

RenderModule* RenderModule::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<RenderModule>() : nullptr;
}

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

Texture& RenderModule::particleTexture() {
    if (!_particleTexture) {
        // A soft round dot: full in the middle, fading out towards the rim.
        constexpr int kSize = 32;
        std::vector<uint32_t> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float alpha = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
                pixels[y * kSize + x] = 0xFFFFFF00u | static_cast<uint32_t>(alpha * 255.0f + 0.5f);
            }
        }
        _particleTexture = Texture::FromPixels(kSize, kSize, pixels);
        _particleTexture->SetName("ParticleDot");
    }
    return *_particleTexture;
}

void RenderModule::AfterRoutines() {
    for (size_t i = 0; i < _particleSystems.size(); ++i) {
        ParticleSystem* system = _particleSystems[i];
        if (!system->gameObject() || !system->isActiveAndEnabled()) continue;
        system->Simulate(system->simulateUnscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    if (Time::frameCount % kTrimEveryFrames == 0) _textCache->Trim();
}

void RenderModule::Render() {
    if (!_display.open || _display.headless || !_display.renderer) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_display.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;  // minimised
    DrawFrame(_display.renderer, w, h, false);
    SDL_RenderPresent(_display.renderer);
}

void RenderModule::Shutdown() {
    CloseDisplay();
    _textCache->Clear();
}

void RenderModule::DrawFrame(SDL_Renderer* renderer, int width, int height, bool offscreen) {
    if (!renderer || width <= 0 || height <= 0) return;
    _drawer->Draw(*this, renderer, width, height, offscreen);
}

int RenderModule::lastDrawCalls() const {
    return _drawer->drawCalls();
}
int RenderModule::lastTriangles() const {
    return _drawer->triangles();
}

void RenderModule::ReleaseRenderer(SDL_Renderer* renderer) {
    if (!renderer) return;
    onRendererDestroyed.Raise(renderer);
    Texture::ReleaseAll(renderer);
    _textCache->ReleaseRenderer(renderer);
}

bool RenderModule::OpenDisplay(int width, int height, bool headless, const std::string& title) {
    CloseDisplay();
    _display.width = std::max(1, width);
    _display.height = std::max(1, height);
    _display.headless = headless;
    if (headless) {
        _display.surface =
            SDL_CreateRGBSurfaceWithFormat(0, _display.width, _display.height, 32, SDL_PIXELFORMAT_RGBA32);
        _display.renderer = _display.surface ? SDL_CreateSoftwareRenderer(_display.surface) : nullptr;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("Display.Open: no video: ") + SDL_GetError());
            return false;
        }
        _display.videoStarted = true;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        _display.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           _display.width, _display.height, SDL_WINDOW_RESIZABLE);
        if (_display.window) {
            SDL_SetWindowMinimumSize(_display.window, 90, 160);
            _display.renderer =
                SDL_CreateRenderer(_display.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!_display.renderer)
                _display.renderer = SDL_CreateRenderer(_display.window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!_display.renderer) {
        Debug::LogError(std::string("Display.Open: cannot make a renderer: ") + SDL_GetError());
        CloseDisplay();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_display.renderer, SDL_BLENDMODE_BLEND);
    _display.open = true;
    return true;
}

void RenderModule::CloseDisplay() {
    if (_display.renderer) {
        ReleaseRenderer(_display.renderer);
        SDL_DestroyRenderer(_display.renderer);
        _display.renderer = nullptr;
    }
    if (_display.window) {
        SDL_DestroyWindow(_display.window);
        _display.window = nullptr;
    }
    if (_display.surface) {
        SDL_FreeSurface(_display.surface);
        _display.surface = nullptr;
    }
    if (_display.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _display.videoStarted = false;
    }
    _display.open = false;
}

}  // namespace engine
