#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The game's screen. Windowed: a resizable SDL window with an accelerated renderer (software if
// there is none), drawn and presented every frame. Headless: no window, a software renderer on an
// RGBA surface of the given size, drawn only when asked (screenshots). The state belongs to the
// running engine: every boot starts closed and engine shutdown closes it.
class Display {
public:
    static bool Open(int width, int height, bool headless, const std::string& title = {});
    static void Close();
    static bool IsOpen();
    static bool isHeadless();

    static SDL_Window* window();
    static SDL_Renderer* renderer();
    // The headless drawing target; null for a window.
    static SDL_Surface* surface();

    // Drawable size in pixels (follows window resizes). While closed: the size last asked for,
    // 540 x 960 unless Open said otherwise.
    static int width();
    static int height();

    // Draws the current state once more into a software surface of the display's size and writes
    // it as a PNG (folders are made). Works headless, windowed and with no display, between frames.
    static bool SaveScreenshot(const std::string& pngPath);
    // Draws the current state into the display now, without presenting (headless: into surface()).
    static void RenderNow();
};

}  // namespace engine
