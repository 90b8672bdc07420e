/*
 * Computes how many seconds passed while the game was away and raises them to listeners through
 * two static events. Start measures from the profile's last save, and OnApplicationFocus from the
 * moment focus was lost.
 */
#include "flow/BackgroundController.h"

#include <algorithm>

#include "flow/TimeController.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "progression/Player.h"

struct BackgroundControllerReset {
    static void Reset() {
        BackgroundController::OnTimeSinceLastLaunchCalculated.Clear();
        BackgroundController::OnTimeSinceLastPauseCalculated.Clear();
        // With no clock set, Now() falls back to TimeController.
        BackgroundController::Clock = nullptr;
    }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&BackgroundControllerReset::Reset);
    engine::Engine::RegisterStartup(engine::StartupPhase::BeforeFirstScene, &BackgroundController::Init);
    return true;
}();
}  // namespace

void BackgroundController::Init() {
    if (BackgroundController* instance = Instance()) instance->gameObject()->SetTag("Untagged");
}

int BackgroundController::Now() {
    return Clock ? Clock() : TimeController::GetCurrentTimestamp();
}

void BackgroundController::Start() {
    _started = true;
    int seconds = Now() - Hollowmere::Player::LastSaveTime();
    if (seconds < 0) {
        // The clock went back since the last save: store the profile again with the new time.
        Hollowmere::Player::Save();
        seconds = 0;
    }
    OnTimeSinceLastLaunchCalculated.Raise(seconds);
}

void BackgroundController::OnApplicationFocus(bool hasFocus) {
    // Before Start has run, focus changes are ignored and raise nothing.
    if (!_started) return;
    if (!hasFocus) {
        _pauseTime = Now();
        return;
    }
    // A clock set back while the window was out of focus would give a negative span, so it is
    // raised as 0.
    OnTimeSinceLastPauseCalculated.Raise(std::max(0, Now() - _pauseTime));
}

HM_REGISTER(BackgroundController);
