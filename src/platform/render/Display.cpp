/*
 * Passes each display request on to the render module, which holds the open flag, size, window and
 * device; no state is kept here. The queries and Close look the module up with Find and have an
 * answer for null, while Open and SaveScreenshot first require a running engine and then use Get.
 * A screenshot takes its size from width and height, which also answer while the display is
 * closed.
 */
#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"

namespace engine {

bool Display::Open(int width, int height, bool headless, const std::string& title) {
    if (!Engine::HasCurrent()) {
        Debug::LogError("Display.Open: no engine is running");
        return false;
    }
    std::string error;
    if (RenderModule::Get().OpenDisplay(width, height, headless, title, error)) return true;
    Debug::LogError("Display.Open: " + error);
    return false;
}

void Display::Close() {
    if (RenderModule* module = RenderModule::Find()) module->CloseDisplay();
}

bool Display::IsOpen() {
    RenderModule* module = RenderModule::Find();
    return module && module->display().open;
}

bool Display::isHeadless() {
    RenderModule* module = RenderModule::Find();
    // Anything short of an open window counts as headless: no module, a closed display, or one
    // opened without a window.
    return !module || !module->display().open || module->display().headless;
}

SDL_Window* Display::window() {
    RenderModule* module = RenderModule::Find();
    return module && module->window() ? module->window()->sdl() : nullptr;
}

int Display::width() {
    RenderModule* module = RenderModule::Find();
    if (!module) return RenderModule::kDefaultWidth;
    if (module->display().open && module->window()) {
        // A picture without width falls through to the size kept in display().
        const int w = module->window()->pictureRect().width;
        if (w > 0) return w;
    }
    return module->display().width;
}

int Display::height() {
    RenderModule* module = RenderModule::Find();
    if (!module) return RenderModule::kDefaultHeight;
    if (module->display().open && module->window()) {
        const int h = module->window()->pictureRect().height;
        if (h > 0) return h;
    }
    return module->display().height;
}

void Display::RenderNow() {
    RenderModule* module = RenderModule::Find();
    if (!module || !module->display().open || !module->device()) return;
    // GL calls go to whichever context is current, so this has to come before the frame is drawn.
    module->device()->context().MakeCurrent();
    module->DrawFrame(module->ScreenTarget());
}

bool Display::SaveScreenshot(const std::string& pngPath) {
    if (!Engine::HasCurrent()) {
        Debug::LogError("Display.SaveScreenshot: no engine is running");
        return false;
    }
    std::error_code ignored;
    const auto folder = std::filesystem::path(pngPath).parent_path();
    // For "shots/a.png" the folder is "shots"; for a bare "a.png" it is empty and skipped. An
    // error here is ignored because the PNG write then fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    SDL_Surface* picture = RenderModule::Get().Capture(width(), height());
    const bool saved = picture && IMG_SavePNG(picture, pngPath.c_str()) == 0;
    if (!saved)
        Debug::LogError("Display.SaveScreenshot: cannot write '" + pngPath + "'" +
                        (picture ? std::string(": ") + SDL_GetError() : std::string(": nothing was drawn")));
    if (picture) SDL_FreeSurface(picture);
    return saved;
}

}  // namespace engine
