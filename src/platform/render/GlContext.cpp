/*
 * Creates an OpenGL ES context either through surfaceless EGL or through SDL for a window, and
 * hides the difference afterwards. Both makers end in Describe, which needs the new context
 * current, and checks its version before the object is handed out. Which handles are set decides
 * how the later calls behave: a window selects the SDL path, otherwise the EGL display is used.
 * Presenting and vsync do nothing without a window.
 */
#include "platform/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>

#include "platform/render/DriverPinning.h"

namespace engine {
namespace {

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 0;
constexpr int kDepthBits = 24;
constexpr const char* kMesaPackages = "Mesa's EGL and software driver (libegl-mesa0 libgl1-mesa-dri)";

// eglGetError also resets the thread's error, so this must run straight after the failed call and
// once per failure.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<GlContext> GlContext::MakeHeadless(std::string& error) {
    // The function belongs to an EGL extension, so it is looked up at run time and may be absent.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        error = std::string("no EGL platform displays (eglGetPlatformDisplayEXT); install ") + kMesaPackages;
        return nullptr;
    }
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = "no surfaceless EGL display: " + EglError("eglInitialize") + "; install " + kMesaPackages;
        return nullptr;
    }
    // From here the object owns the handles: an early return destroys it, and its destructor
    // cleans up whatever has been set so far.
    std::unique_ptr<GlContext> context(new GlContext());
    context->_eglDisplay = display;
    // eglCreateContext makes a context for the API bound at that moment, so ES has to be bound
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "no OpenGL ES through EGL: " + EglError("eglBindAPI");
        return nullptr;
    }
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // No match is not an error yet: the config stays null and eglCreateContext decides whether it
    // can do without one.
    if (!eglChooseConfig(display, configWanted, &config, 1, &found) || found == 0) config = nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, kMajorVersion, EGL_CONTEXT_MINOR_VERSION,
                                 kMinorVersion, EGL_NONE};
    EGLContext made = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (made == EGL_NO_CONTEXT) {
        error = "no OpenGL ES 3.0 context: " + EglError("eglCreateContext") + "; install " + kMesaPackages;
        return nullptr;
    }
    context->_eglContext = made;
    // Both surfaces are absent, so there is no default framebuffer to draw into; callers need a
    // framebuffer object.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, made)) {
        error = "the OpenGL ES context cannot be used without a surface: " + EglError("eglMakeCurrent");
        return nullptr;
    }
    if (!context->Describe(error)) return nullptr;
    return context;
}

std::unique_ptr<GlContext> GlContext::MakeForWindow(SDL_Window* window, std::string& error) {
    // SDL makes the new context current as it creates it, which Describe relies on.
    SDL_GLContext made = SDL_GL_CreateContext(window);
    if (!made) {
        error = std::string("no OpenGL ES 3.0 context for the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlContext> context(new GlContext());
    context->_window = window;
    context->_sdlContext = made;
    if (!context->Describe(error)) return nullptr;
    return context;
}

// These are requests for windows and contexts made later; an existing window is not changed by
// them.
void GlContext::SetWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool GlContext::Describe(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no usable context is current, so this catches a context that
    // exists but does not answer.
    if (!version) {
        error = "the OpenGL ES context answers no version";
        return false;
    }
    int major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    _description = std::string(version) + " (" + (renderer ? renderer : "?") + ")";
    DriverPinning::PinLoadedDrivers();
    // Only the major version is compared, which is enough while the required minor version is 0.
    // The description is filled in before this, so the message can quote it.
    if (major < kMajorVersion) {
        error = "OpenGL ES 3.0 is needed; the context is " + _description;
        return false;
    }
    return true;
}

GlContext::~GlContext() {
    if (_sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_sdlContext));
    if (_eglDisplay) {
        // A context that is still current is only marked for deletion, so it is unbound first. The
        // display is not terminated: EGL gives the same display to others in the process who ask
        // for it, and their contexts would go too.
        eglMakeCurrent(_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_eglContext) eglDestroyContext(_eglDisplay, _eglContext);
        eglReleaseThread();
    }
}

void GlContext::MakeCurrent() {
    if (_window)
        SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_sdlContext));
    else if (_eglDisplay)
        eglMakeCurrent(_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, _eglContext);
}

void GlContext::Present() {
    // A headless context has no back buffer to swap, so the call has no effect there.
    if (_window) SDL_GL_SwapWindow(_window);
}

bool GlContext::SetVsync(bool on) {
    // The swap interval applies to the current context, so this one must be current when it is
    // called.
    return _window && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

}  // namespace engine
