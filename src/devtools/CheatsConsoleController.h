#pragma once

#include "platform/core/ObjectRef.h"

namespace engine {
class DebugConsole;
}

// Opens and closes the debug console for testers. The console is made on first use, hidden, and
// kept across scene loads.
class CheatsConsoleController {
public:
    // The console in use, made when there is none.
    static engine::DebugConsole* ConsoleInstance();
    // Keeps the console held, else takes the scene's, else makes one from the settings' template
    // (a bare console when the settings name none) and hides it at once.
    static void CreateInstanceIfNeeded();
    // Flips ConsoleActive: open shows the console on its log window, closed hides it.
    static void ToggleConsole();

    static bool ConsoleActive() { return _consoleActive; }
    static void ConsoleActive(bool active) { _consoleActive = active; }

private:
    friend struct CheatsConsoleControllerReset;

    static inline engine::ObjectRef<engine::DebugConsole> _consoleInstance;
    static inline bool _consoleActive = false;
};
