#pragma once

#include <functional>

#include "flow/Singleton.h"
#include "platform/core/Event.h"

// Measures how long the game was away: since the last save when it starts, and since the window
// lost focus when it regains it.
class BackgroundController : public Singleton<BackgroundController> {
public:
    static inline engine::Event<int> OnTimeSinceLastLaunchCalculated;
    static inline engine::Event<int> OnTimeSinceLastPauseCalculated;
    // The clock in Unix seconds; tests set their own.
    static inline std::function<int()> Clock;

    // Start-up: creates the instance.
    static void Init();

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    bool Started() const { return _started; }

private:
    static int Now();

    bool _started = false;
    int _pauseTime = 0;
};
