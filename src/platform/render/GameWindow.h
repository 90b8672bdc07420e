#pragma once

#include <memory>
#include <string>

#include "platform/prefs/WindowSettings.h"
#include "platform/render/WindowLayout.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop window as players of desktop games expect it: resizable with the picture
// letter-boxed to the game's aspect, F11 and Alt+Enter for fullscreen, its size, position and
// fullscreen state remembered in the preferences and restored (a position no screen shows is
// replaced by a centred window), and minimising it counts as losing focus.
class GameWindow {
public:
    // SDL video must be started, with a real display. `restore`: take the remembered size,
    // position and fullscreen state instead of a centred window of the picture's size.
    static std::unique_ptr<GameWindow> Open(int pictureWidth, int pictureHeight, const std::string& title,
                                            bool restore, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return _window; }
    // Where the picture goes in the drawable area, from its bottom-left corner.
    PixelRect pictureRect() const;
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Keys and window events the window answers itself.
    void HandleEvent(const SDL_Event& event);
    // Pointer positions count from the picture's corner.
    void TellInput() const;

private:
    GameWindow() = default;
    void Remember();

    SDL_Window* _window = nullptr;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    WindowSettings _settings;
};

}  // namespace engine
