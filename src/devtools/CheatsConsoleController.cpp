/*
 * Finds or builds the one debug console and switches it between shown and hidden. ConsoleInstance
 * goes through CreateInstanceIfNeeded, so the first toggle is also what may create the console.
 * The held console and the open flag are static, and a registered reset clears both together.
 */
#include "devtools/CheatsConsoleController.h"

#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "platform/assets/Prefab.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

struct CheatsConsoleControllerReset {
    static void Reset() {
        CheatsConsoleController::_consoleInstance.reset();
        CheatsConsoleController::_consoleActive = false;
    }
};

namespace {
// The initialiser runs for its side effect, registering the reset during static initialisation;
// the bool merely gives it something to initialise.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&CheatsConsoleControllerReset::Reset);
    return true;
}();
constexpr const char* kConsoleObjectName = "Debug Console";
}  // namespace

engine::DebugConsole* CheatsConsoleController::ConsoleInstance() {
    CreateInstanceIfNeeded();
    return _consoleInstance.get();
}

void CheatsConsoleController::CreateInstanceIfNeeded() {
    if (_consoleInstance) return;
    engine::DebugConsole* console = engine::FindObjectOfType<engine::DebugConsole>(true);
    if (!console) {
        const GameSettings* settings = GameManager::GameSettings();
        engine::GameObject* made = nullptr;
        if (settings && settings->_cheatsPanelTemplate)
            made = engine::Instantiate(settings->_cheatsPanelTemplate);
        console = made ? made->GetComponentInChildren<engine::DebugConsole>(true) : nullptr;
        if (!console) {
            if (made) {
                engine::Debug::LogError(
                    "The cheats panel template has no DebugConsole; a bare console is used");
                // Removes the useless panel at once, before the bare console takes its place.
                engine::DestroyImmediate(made);
            }
            console = engine::GameObject::Create(kConsoleObjectName)->AddComponent<engine::DebugConsole>();
        }
        // Applies to a console made here; one found in the scene keeps the state it had.
        console->Hide();
    }
    // The console may sit deep inside the panel, so the root is kept and the whole hierarchy
    // survives with it.
    engine::DontDestroyOnLoad(console->transform()->root()->gameObject());
    _consoleInstance = console;
}

void CheatsConsoleController::ToggleConsole() {
    _consoleActive = !_consoleActive;
    // Fetched before showing, because creation hides the console and would otherwise undo the
    // Show.
    engine::DebugConsole* console = ConsoleInstance();
    if (!console) return;
    if (_consoleActive)
        console->Show();
    else
        console->Hide();
}
