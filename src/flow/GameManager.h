#pragma once

#include "flow/GameSettings.h"
#include "flow/Singleton.h"

// Start-up of the game before its first scene, and the home of the global settings.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr const char* SettingsPath = "Game Settings";

    static ::GameSettings* GameSettings() { return _gameSettings; }
    static void SetGameSettings(::GameSettings* settings) { _gameSettings = settings; }

    // Before the first scene: settings, frame rate, scene flow, tweens and pools.
    static void BeforeInit();
    // After the first scene has loaded; nothing to do.
    static void Init() {}

    void Awake() override;

private:
    friend struct GameManagerReset;
    static inline ::GameSettings* _gameSettings = nullptr;
};
