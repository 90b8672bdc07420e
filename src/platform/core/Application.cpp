/*
 * Answers questions about the running program from two sources. Paths and headless mode come from
 * the current engine, so they need one running; quit and focus state are globals here, which the
 * engine resets when it is built.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace engine {
namespace {
bool g_quitRequested = false;
int g_exitCode = 0;
bool g_focused = true;
}  // namespace

const std::string& Application::persistentDataPath() { return Engine::Current().dataDir(); }
const std::string& Application::contentPath() { return Engine::Current().contentDir(); }
bool Application::isHeadless() { return Engine::Current().config().headless; }
bool Application::isFocused() { return g_focused; }

void Application::Quit(int exitCode) {
    // Records the request; Engine::RunFrames checks it before each frame. A later call replaces
    // the exit code.
    g_quitRequested = true;
    g_exitCode = exitCode;
}
bool Application::quitRequested() { return g_quitRequested; }
int Application::exitCode() { return g_exitCode; }

namespace detail {
void ResetApplicationState() {
    g_quitRequested = false;
    g_exitCode = 0;
    g_focused = true;
}
void SetApplicationFocused(bool focused) { g_focused = focused; }
}  // namespace detail

}  // namespace engine
