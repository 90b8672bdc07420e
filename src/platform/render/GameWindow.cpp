/*
 * Opens an SDL window for OpenGL, answers fullscreen keys and window events, and writes the
 * window's placement back to the settings. Open turns saved settings into a rectangle, creates the
 * window from it and only then applies fullscreen. From there HandleEvent drives the rest: size
 * changes go to TellInput and Remember, moves to Remember alone, and the fullscreen keys to
 * SetFullscreen. The settings object is shared by these paths and saved after each change to it.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/render/GlContext.h"

namespace engine {
namespace {

constexpr int kMinimumWidth = 90;
constexpr int kMinimumHeight = 160;

// Bounds are in desktop coordinates, so a second screen may start at a non-zero or negative x. A
// display whose bounds cannot be read is left out, and a failed count (negative) gives an empty
// list.
std::vector<PixelRect> Screens() {
    std::vector<PixelRect> screens;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return screens;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(int pictureWidth, int pictureHeight, const std::string& title,
                                             bool restore, std::string& error) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    window->_pictureWidth = pictureWidth;
    window->_pictureHeight = pictureHeight;
    if (restore) window->_settings = WindowSettings::Load();
    WindowSettings& settings = window->_settings;
    PixelRect placed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth, pictureHeight};
    // Size and position are restored separately: with a saved size but no saved position, the
    // window gets that size and is still centred.
    if (settings.hasSize()) {
        placed.width = settings.width;
        placed.height = settings.height;
    }
    if (settings.x && settings.y) {
        placed.x = *settings.x;
        placed.y = *settings.y;
        placed = WindowLayout::Place(placed, Screens());
    }
    // SDL picks the window's pixel format while creating it, so the GL attributes must be set
    // before SDL_CreateWindow.
    GlContext::SetWindowAttributes();
    window->_window = SDL_CreateWindow(title.c_str(), placed.x, placed.y, placed.width, placed.height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window->_window) {
        error = std::string("cannot make the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->_window, kMinimumWidth, kMinimumHeight);
    // Applied after creation, so the rectangle passed above remains the windowed one that leaving
    // fullscreen returns to.
    if (settings.fullscreen) window->SetFullscreen(true);
    return window;
}

GameWindow::~GameWindow() {
    if (_window) SDL_DestroyWindow(_window);
}

PixelRect GameWindow::pictureRect() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return WindowLayout::Letterbox(width, height, _pictureWidth, _pictureHeight);
}

bool GameWindow::fullscreen() const {
    // The desktop fullscreen flag includes the plain fullscreen bit, so the non-zero test matches
    // either kind.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The state is read back from SDL instead of copied from `on`, so a refused switch is saved as
    // what the window really shows.
    _settings.fullscreen = fullscreen();
    _settings.Save();
}

void GameWindow::TellInput() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    const PixelRect picture = pictureRect();
    // pictureRect counts y from the bottom and the input area from the top. With a drawable height
    // of 800, a picture at y 100 and 500 high starts 800 - 100 - 500 = 200 below the top.
    Engine::Current().Module<InputModule>().SetScreenArea(picture.x, height - picture.y - picture.height,
                                                          picture.width, picture.height);
}

void GameWindow::Remember() {
    // The windowed rectangle is what comes back; a fullscreen window keeps the one it left.
    if (fullscreen() || (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    // Minimised and maximised windows were skipped above too, as their bounds are not the normal
    // rectangle to reopen with.
    int x = 0, y = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    // Window units, not drawable pixels: SDL_CreateWindow takes the same units, so the size
    // survives a round trip on high-density screens.
    SDL_GetWindowSize(_window, &_settings.width, &_settings.height);
    _settings.x = x;
    _settings.y = y;
    _settings.Save();
}

void GameWindow::HandleEvent(const SDL_Event& event) {
    // Auto-repeat is ignored, otherwise holding F11 would keep flipping between the two modes.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
            SetFullscreen(!fullscreen());
        return;
    }
    // Events of other windows in the process carry another id and must not move or resize this
    // one's record.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return;
    switch (event.window.event) {
        // SDL sends this for changes made by the program as well as by the user, so a fullscreen
        // switch also refreshes the input area.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            TellInput();
            Remember();
            break;
        case SDL_WINDOWEVENT_MOVED:
            Remember();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The focus test keeps the engine from being told twice when focus was already lost
            // before minimising.
            if (Application::isFocused()) Engine::Current().SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // A window can be restored without getting the keyboard; focus is reported only if SDL
            // says it has it.
            if (!Application::isFocused() && (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS))
                Engine::Current().SendApplicationFocus(true);
            break;
        default:
            break;
    }
}

}  // namespace engine
