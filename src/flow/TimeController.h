#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Object;
}

// Whether the game is paused: any number of holders may ask for a pause, and the game runs again
// once the last one has let go. Pausing stops game time.
class TimeController {
public:
    // Raised on the change from running to paused (true) and back (false).
    static inline engine::Event<bool> OnGamePauseChanged;

    static void PauseGame(const engine::Object* holder);
    static void UnpauseGame(const engine::Object* holder);

    static bool IsGamePaused() { return _isGamePaused; }
    // Also sets the engine's time scale (0 paused, 1 running). Only the two calls above set it.
    static void SetIsGamePaused(bool paused);

    // Whole seconds since 1970-01-01 00:00 UTC.
    static int GetCurrentTimestamp();
    // Logs every holder; the console's "po" command.
    static void ShowPausedObjects();
    // Start-up: registers the console command.
    static void Init();

    struct Holder {
        const engine::Object* object;  // for its name while `life` says it exists
        engine::ObjectRef<const engine::Object> life;
        int id;  // identity: instance ids are never reused, addresses may be
    };
    static const std::vector<Holder>& PauseObjects() { return _pauseObjects; }

private:
    friend struct TimeControllerReset;
    static inline bool _isGamePaused = false;
    static inline std::vector<Holder> _pauseObjects;
};
