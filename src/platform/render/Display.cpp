#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"

namespace engine {
namespace {

RenderModule::DisplayState* State() {
    RenderModule* module = RenderModule::Find();
    return module ? &module->display() : nullptr;
}

}  // namespace

bool Display::Open(int width, int height, bool headless, const std::string& title) {
    if (!Engine::HasCurrent()) {
        Debug::LogError("Display.Open: no engine is running");
        return false;
    }
    return RenderModule::Get().OpenDisplay(width, height, headless, title);
}

void Display::Close() {
    if (RenderModule* module = RenderModule::Find()) module->CloseDisplay();
}

bool Display::IsOpen() {
    auto* state = State();
    return state && state->open;
}

bool Display::isHeadless() {
    auto* state = State();
    return !state || !state->open || state->headless;
}

SDL_Window* Display::window() {
    auto* state = State();
    return state ? state->window : nullptr;
}

SDL_Renderer* Display::renderer() {
    auto* state = State();
    return state ? state->renderer : nullptr;
}

SDL_Surface* Display::surface() {
    auto* state = State();
    return state ? state->surface : nullptr;
}

int Display::width() {
    auto* state = State();
    if (!state) return 540;
    if (state->open && state->renderer) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(state->renderer, &w, &h) == 0 && w > 0) return w;
    }
    return state->width;
}

int Display::height() {
    auto* state = State();
    if (!state) return 960;
    if (state->open && state->renderer) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(state->renderer, &w, &h) == 0 && h > 0) return h;
    }
    return state->height;
}

void Display::RenderNow() {
    auto* state = State();
    if (!state || !state->open || !state->renderer) return;
    RenderModule::Get().DrawFrame(state->renderer, width(), height(), state->headless);
}

bool Display::SaveScreenshot(const std::string& pngPath) {
    if (!Engine::HasCurrent()) {
        Debug::LogError("Display.SaveScreenshot: no engine is running");
        return false;
    }
    RenderModule& module = RenderModule::Get();
    const int w = width(), h = height();
    std::error_code ignored;
    const auto folder = std::filesystem::path(pngPath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

    auto& state = module.display();
    bool saved = false;
    if (state.open && state.headless && state.surface) {
        // The headless display already is a software surface of the right size.
        module.DrawFrame(state.renderer, w, h, true);
        saved = IMG_SavePNG(state.surface, pngPath.c_str()) == 0;
    } else {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            module.DrawFrame(renderer, w, h, true);
            saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
            module.ReleaseRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
    }
    if (!saved) Debug::LogError("Display.SaveScreenshot: cannot write '" + pngPath + "': " + SDL_GetError());
    return saved;
}

}  // namespace engine
