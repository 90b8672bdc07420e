#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// The game's screen. Windowed: a resizable SDL window with an OpenGL ES 3 context, drawn and
// presented every frame, the picture letter-boxed to the size first asked for. Headless: no
// window, an EGL surfaceless context drawing into a framebuffer object of the given size, drawn
// only when asked (screenshots). The state belongs to the running engine: every boot starts
// closed and engine shutdown closes it.
class Display {
public:
    // False when it cannot open, with the reason logged as an error (no display, no GL context).
    // A window of the default size comes back with the size, position and fullscreen state the
    // player left it in.
    static bool Open(int width, int height, bool headless, const std::string& title = {});
    static void Close();
    static bool IsOpen();
    static bool isHeadless();

    static SDL_Window* window();

    // The picture's size in pixels (a window's letter-boxed picture follows resizes). While
    // closed: the size last asked for, 540 x 960 unless Open said otherwise.
    static int width();
    static int height();

    // Draws the current state once more into a framebuffer of the picture's size and writes it
    // as a PNG (folders are made). Works headless, windowed and with no display, between frames.
    static bool SaveScreenshot(const std::string& pngPath);
    // Draws the current state into the display now, without presenting.
    static void RenderNow();
};

}  // namespace engine
