#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An OpenGL ES 3 context: EGL's surfaceless platform (no display or GPU needed; drawing goes into
// framebuffer objects) or one SDL makes for a window. Made current on creation.
class GlContext {
public:
    // Null and `error` says what is missing when no context can be made.
    static std::unique_ptr<GlContext> MakeHeadless(std::string& error);
    // The window must be made after SetWindowAttributes, with SDL_WINDOW_OPENGL.
    static std::unique_ptr<GlContext> MakeForWindow(SDL_Window* window, std::string& error);
    static void SetWindowAttributes();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent();
    // Shows the window's back buffer (windowed only).
    void Present();
    // Windowed only; false when the driver cannot sync.
    bool SetVsync(bool on);
    bool forWindow() const { return _window != nullptr; }
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)" and the like.
    const std::string& description() const { return _description; }

private:
    GlContext() = default;
    bool Describe(std::string& error);

    SDL_Window* _window = nullptr;
    void* _sdlContext = nullptr;
    void* _eglDisplay = nullptr;
    void* _eglContext = nullptr;
    std::string _description;
};

}  // namespace engine
