/*
 * Plays script steps one after another between frames. The caller calls Advance before each frame
 * and runs one frame when told RunFrame; steps that need no frame are worked through within the
 * same call. Begin performs a step's action once, Continue decides whether it is over, and
 * _started, _startTime and _frames belong to the step at _index. An Exit outcome ends the script,
 * whether from a quit step or a failure.
 */
#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AppStateDump.h"
#include "platform/console/ConsoleCommands.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptActions.h"

namespace app {
namespace {

using Kind = ScriptStep::Kind;

// Frame times add up in floats; a step of whole frames must not need one more for rounding.
constexpr double kTimeSlack = 1e-5;

std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, Screenshotter screenshot)
    : _steps(std::move(steps)), _screenshot(std::move(screenshot)) {}

// Null once the script has finished or an exit was reported.
const ScriptStep* ScriptPlayer::current() const {
    return _index < _steps.size() ? &_steps[_index] : nullptr;
}

double ScriptPlayer::Elapsed() const {
    return engine::Time::unscaledTimeAsDouble - _startTime;
}

ScriptPlayer::Outcome ScriptPlayer::Fail(const ScriptStep& step, int status, const std::string& why) {
    return Outcome{Outcome::Kind::Exit, status, step.Label() + ": " + why};
}

ScriptPlayer::Outcome ScriptPlayer::Advance() {
    while (_index < _steps.size()) {
        const ScriptStep& step = _steps[_index];
        // RunFrame here means that no exit was asked for; Begin and Continue change it to Exit to
        // end the run.
        Outcome exit{Outcome::Kind::RunFrame, 0, ""};
        Progress progress;
        if (!_started) {
            _started = true;
            _startTime = engine::Time::unscaledTimeAsDouble;
            _frames = 0;
            progress = Begin(step, exit);
        } else {
            progress = Continue(step, exit);
        }
        // Tested before progress, which means nothing after a failure. Moving _index to the end
        // makes a later Advance return Finished instead of repeating the step.
        if (exit.kind == Outcome::Kind::Exit) {
            _index = _steps.size();
            return exit;
        }
        if (progress == Progress::NeedsFrame) {
            // Counted before the caller runs the frame, so at the next call _frames equals the
            // frames run in this step. With "frames": 3, three calls return RunFrame and the
            // fourth moves on.
            ++_frames;
            return Outcome{Outcome::Kind::RunFrame, 0, ""};
        }
        // A timed axis is let go before the next step begins, so an axis step right after it still
        // sets its own value. One without "for" stays as set.
        if (step.kind == Kind::Axis && step.seconds >= 0.0) engine::Input::SetScriptedAxis(0.0f, 0.0f);
        ++_index;
        _started = false;
    }
    return Outcome{Outcome::Kind::Finished, 0, ""};
}

ScriptPlayer::Progress ScriptPlayer::Begin(const ScriptStep& step, Outcome& exit) {
    switch (step.kind) {
        case Kind::Axis:
            engine::Input::SetScriptedAxis(step.horizontal, step.vertical);
            break;
        case Kind::Key:
            engine::Input::ScriptKeyPress(step.key);
            break;
        case Kind::Tap: {
            const auto& tap = engine::ScriptActions::tapHandler();
            if (!tap) {
                exit = Fail(step, kStepFailedStatus,
                            "no tap handler is registered (this program has no UI to tap)");
                return Progress::Done;
            }
            const std::string error = tap(step.argument);
            if (!error.empty()) {
                exit = Fail(step, kStepFailedStatus, error);
                return Progress::Done;
            }
            break;
        }
        case Kind::Click:
            engine::Input::ScriptClick({step.x, step.y});
            break;
        case Kind::Console: {
            const auto words = engine::ConsoleCommands::Split(step.argument);
            // Checked before executing so that an unknown command fails the step; words.empty()
            // guards front() when Split finds no word.
            if (words.empty() || !engine::ConsoleCommands::Has(words.front())) {
                exit =
                    Fail(step, kStepFailedStatus,
                         "no console command \"" + (words.empty() ? "" : words.front()) + "\" is registered");
                return Progress::Done;
            }
            // Execute returns only text, so a rise in the exception count is what marks the
            // command as failed; its answer then becomes the reason.
            const int exceptions = engine::Debug::Count(engine::LogLevel::Exception);
            const std::string answer = engine::ConsoleCommands::Execute(step.argument);
            if (engine::Debug::Count(engine::LogLevel::Exception) > exceptions) {
                exit = Fail(step, kStepFailedStatus, answer);
                return Progress::Done;
            }
            if (!answer.empty()) engine::Debug::Log("> " + step.argument + "\n" + answer);
            return Progress::Done;
        }
        case Kind::Dump: {
            std::string error;
            if (!AppStateDump::Write(step.argument, &error))
                exit = Fail(step, kStepFailedStatus, "cannot write " + step.argument + ": " + error);
            return Progress::Done;
        }
        case Kind::Screenshot: {
            const std::string error =
                _screenshot ? _screenshot(step.argument) : "screenshots are not available";
            if (!error.empty()) exit = Fail(step, kStepFailedStatus, error);
            return Progress::Done;
        }
        case Kind::Quit:
            exit = Outcome{Outcome::Kind::Exit, step.count, ""};
            return Progress::Done;
        case Kind::Wait:
        case Kind::Frames:
        case Kind::Until:
            break;
    }
    // The step may be over already: "frames": 0 or a condition that holds costs no frame, while a
    // key press, with _frames at 0, still waits for one.
    return Continue(step, exit);
}

ScriptPlayer::Progress ScriptPlayer::Continue(const ScriptStep& step, Outcome& exit) {
    switch (step.kind) {
        case Kind::Wait:
            // Sixty float frames of 1/60 s may add up to slightly below 1; the slack keeps "wait":
            // 1 from taking a 61st.
            return Elapsed() + kTimeSlack >= step.seconds ? Progress::Done : Progress::NeedsFrame;
        case Kind::Frames:
            return _frames >= step.count ? Progress::Done : Progress::NeedsFrame;
        case Kind::Axis:
            if (step.seconds < 0.0) return Progress::Done;
            return Elapsed() + kTimeSlack >= step.seconds ? Progress::Done : Progress::NeedsFrame;
        case Kind::Key:
            return _frames >= 1 ? Progress::Done : Progress::NeedsFrame;
        case Kind::Tap:
        case Kind::Click:
            return _frames >= 2 ? Progress::Done : Progress::NeedsFrame;
        case Kind::Until: {
            std::string actual;
            // The condition is tested before the time limit, so one that comes true on the last
            // check passes, and a timeout of 0 still gets one test.
            if (step.condition.Test(AppStateDump::Build(), &actual)) return Progress::Done;
            if (Elapsed() + kTimeSlack >= step.seconds) {
                exit =
                    Fail(step, kUntilFailedStatus,
                         fmt::format("\"{}\" did not come true within {} ({} is {})", step.condition.Text(),
                                     FormatSeconds(step.seconds), step.condition.path, actual));
                return Progress::Done;
            }
            return Progress::NeedsFrame;
        }
        default:
            return Progress::Done;
    }
}

}  // namespace app
