/*
 * Keeps the list of objects that hold a pause and switches the paused state at its edges: the
 * first holder in stops game time, the last one out restarts it. The flag and time scale are set
 * before the event is raised, so subscribers already see the new state. The list, flag and event
 * are static and are emptied by a reset registered with the engine.
 */
#include "flow/TimeController.h"

#include <algorithm>
#include <chrono>

#include "platform/console/ConsoleCommands.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/TypeNames.h"

struct TimeControllerReset {
    static void Reset() {
        TimeController::OnGamePauseChanged.Clear();
        TimeController::_isGamePaused = false;
        TimeController::_pauseObjects.clear();
    }
};

namespace {

// The raw pointer is read only after `life` has confirmed the object; a null or destroyed holder
// prints as "null".
std::string Describe(const TimeController::Holder& holder) {
    if (!holder.life) return "null";
    return holder.object->name() + " (" + engine::TypeNames::Of(*holder.object) + ")";
}

const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&TimeControllerReset::Reset);
    engine::Engine::RegisterStartup(engine::StartupPhase::BeforeFirstScene, &TimeController::Init);
    return true;
}();

}  // namespace

namespace {
// Null maps to id 0, so all null callers share one entry: a second null pause is refused, and one
// null unpause releases it.
int IdOf(const engine::Object* holder) {
    return holder ? holder->GetInstanceID() : 0;
}
}  // namespace

void TimeController::PauseGame(const engine::Object* holder) {
    const int id = IdOf(holder);
    auto found = std::find_if(_pauseObjects.begin(), _pauseObjects.end(),
                              [id](const Holder& h) { return h.id == id; });
    if (found != _pauseObjects.end()) {
        engine::Debug::LogWarning("Object " + Describe(*found) + " already holds pause");
        return;
    }
    _pauseObjects.push_back({holder, engine::ObjectRef<const engine::Object>(holder), id});
    // Size 1 right after the push means the list was empty before. If A pauses and then B, only
    // A's call gets in here.
    if (_pauseObjects.size() == 1) {
        SetIsGamePaused(true);
        if (OnGamePauseChanged.HasSubscribers()) OnGamePauseChanged.Raise(true);
    }
}

void TimeController::UnpauseGame(const engine::Object* holder) {
    const int id = IdOf(holder);
    auto found = std::find_if(_pauseObjects.begin(), _pauseObjects.end(),
                              [id](const Holder& h) { return h.id == id; });
    if (found == _pauseObjects.end()) return;
    _pauseObjects.erase(found);
    // With A and B holding, releasing A leaves one entry and the game stays paused; releasing B
    // resumes it.
    if (_pauseObjects.empty()) {
        SetIsGamePaused(false);
        if (OnGamePauseChanged.HasSubscribers()) OnGamePauseChanged.Raise(false);
    }
}

void TimeController::SetIsGamePaused(bool paused) {
    _isGamePaused = paused;
    engine::Time::timeScale = paused ? 0.0f : 1.0f;
}

int TimeController::GetCurrentTimestamp() {
    using namespace std::chrono;
    return static_cast<int>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

void TimeController::Init() {
    engine::ConsoleCommands::Register("po", "Show paused objects", [](const std::vector<std::string>&) {
        ShowPausedObjects();
        return std::to_string(_pauseObjects.size()) + " objects hold the pause";
    });
}

void TimeController::ShowPausedObjects() {
    for (const Holder& holder : _pauseObjects) engine::Debug::Log(Describe(holder));
}
