/*
 * Runs the program from its command line to its exit status. RunMain parses the arguments and
 * RunApp hands them to a Runner, which checks the script and output paths, makes the engine,
 * starts the first scene and loops over frames until a quit, a frame limit or the script ends the
 * run. The state dump and the last screenshot are then written while engine and display still
 * exist, and only after that are the two taken down. Status 2 means a bad script or path, 1 a
 * failure while running.
 */
#include "app/AppRunner.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "app/AppStateDump.h"
#include "app/CommandLine.h"
#include "app/PathCheck.h"
#include "app/SanitizerSupport.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "platform/assets/ContentError.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptActions.h"
#include "platform/render/Display.h"
#include "platform/scene/SceneManager.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Stands in when the game's target frame rate is zero or negative.
constexpr int kDefaultFrameRate = 60;

// The window, or the off-screen surface of a headless run (drawn only for screenshots).
class RunnerDisplay {
public:
    // "" when open, otherwise why not.
    std::string Open(const AppOptions& options, const AppDefaults& defaults) {
        // The capture has to exist before the call it watches, so that what is logged during it
        // can be given as the reason.
        engine::LogCapture log;
        if (engine::Display::Open(options.windowWidth, options.windowHeight, options.headless,
                                  defaults.windowTitle)) {
            if (!options.headless) KeepGraphicsDriversLoaded();
            return "";
        }
        return "cannot open the display" + Reasons(log);
    }
    void Close() {
        if (engine::Engine::HasCurrent()) engine::Display::Close();
    }
    // Returns "" on success, like Open. Script steps and the final --screenshot both come through
    // here.
    std::string SaveScreenshot(const std::string& file) {
        engine::LogCapture log;
        if (engine::Display::SaveScreenshot(file)) return "";
        return "cannot write the screenshot " + file + Reasons(log);
    }

private:
    // Joins the captured messages above Info level: "a" and "b" give ": a; b", and none gives "",
    // so the result can be appended to a sentence as it is.
    static std::string Reasons(const engine::LogCapture& log) {
        std::string reasons;
        for (const auto& entry : log.Entries()) {
            if (entry.level != engine::LogLevel::Info)
                reasons += (reasons.empty() ? ": " : "; ") + entry.message;
        }
        return reasons;
    }
};

// One run of the program. It keeps references to the options, defaults and error stream, so these
// must outlive it.
class Runner {
public:
    Runner(const AppOptions& options, const AppDefaults& defaults, std::ostream& err)
        : _options(options), _defaults(defaults), _err(err) {}

    int Run() {
        // The script is read before the engine is made, so a broken one ends the run at once with
        // status 2.
        std::optional<std::vector<ScriptStep>> steps;
        if (!_options.scriptFile.empty()) {
            try {
                steps = Script::Load(_options.scriptFile);
            } catch (const ScriptError& e) {
                Say(std::string("script ") + e.what());
                return 2;
            }
        }

        if (const std::string refusal = PathRefusal(); !refusal.empty()) {
            Say(refusal);
            return 2;
        }

        engine::EngineConfig config;
        config.headless = _options.headless;
        // Tests whether a seed was given, not its value, so a seed of 0 is used as such.
        config.seed = _options.seed ? *_options.seed : FreshSeed();
        config.dataDir = _options.dataDir;
        config.organization = _defaults.organization;
        config.application = _defaults.application;
        config.contentDir = _options.contentDir.empty() ? _defaults.contentDir : _options.contentDir;
        // Declared outside the try blocks because the engine must outlive a failure in start-up or
        // the loop: Finish still needs it.
        std::unique_ptr<engine::Engine> engine;
        try {
            engine = std::make_unique<engine::Engine>(config);
        } catch (const std::exception& e) {
            Say(Describe(e));
            return 1;
        }

        int status = 0;
        try {
            status = StartUp(*engine);
            if (status == 0) {
                if (steps)
                    _player.emplace(std::move(*steps), [this](const std::string& file) {
                        return _display.SaveScreenshot(file);
                    });
                status = Loop(*engine);
            }
        } catch (const std::exception& e) {
            // The exception stops here and not in the caller, so the dump and screenshot below are
            // still attempted after a failed run.
            Say(Describe(e) + " (frame " + std::to_string(engine::Time::frameCount) + ")");
            status = 1;
        }
        status = Finish(status);
        _display.Close();
        try {
            engine.reset();
        } catch (const std::exception& e) {
            Say("while shutting down: " + Describe(e));
            if (status == 0) status = 1;
        }
        return status;
    }

private:
    // A place the run cannot write is a bad argument: refused before anything runs, not found out
    // after a long run.
    std::string PathRefusal() const {
        // An empty refusal means the path is fine and passes through unchanged. Otherwise the flag
        // and path go in front, as in "--screenshot out.png: reason".
        auto named = [](const char* flag, const std::string& path, const std::string& refusal) {
            return refusal.empty() ? refusal : std::string(flag) + " " + path + ": " + refusal;
        };
        // The first refusal wins: later checks run only while this is empty, and options left
        // empty are not checked.
        std::string refusal;
        if (!_options.dataDir.empty())
            refusal = named("--data-dir", _options.dataDir, PathCheck::DataFolder(_options.dataDir));
        if (refusal.empty() && !_options.dumpStateFile.empty())
            refusal = named("--dump-state", _options.dumpStateFile,
                            PathCheck::OutputFile(_options.dumpStateFile, false));
        if (refusal.empty() && !_options.screenshotFile.empty())
            refusal = named("--screenshot", _options.screenshotFile,
                            PathCheck::OutputFile(_options.screenshotFile, true));
        return refusal;
    }

    // Returns 0 when the loop may begin, 1 otherwise. The display opens before the scene loads,
    // and the last start-up phase waits until the scene is there. Autoplay without a registered
    // bot only prints a notice.
    int StartUp(engine::Engine& engine) {
        engine.RunStartup(engine::StartupPhase::AfterCodeLoaded);
        engine.RunStartup(engine::StartupPhase::BeforeFirstScene);
        const std::string error = _display.Open(_options, _defaults);
        if (!error.empty()) {
            Say(error);
            return 1;
        }
        const std::string scene = _options.scene.empty() ? _defaults.firstScene : _options.scene;
        try {
            engine::SceneManager::LoadSceneNow(scene);
        } catch (const std::exception& e) {
            Say("cannot load the scene \"" + scene + "\": " + Describe(e));
            return 1;
        }
        engine.RunStartup(engine::StartupPhase::AfterFirstScene);
        if (_options.autoplay) {
            if (const auto& bot = engine::ScriptActions::autoplayHandler())
                bot();
            else
                Say("--autoplay: not available yet (no bot is registered); running without it");
        }
        return 0;
    }

    // Each round checks for a quit, then the frame limit, then the script, and only then steps the
    // engine. The result is the exit status.
    int Loop(engine::Engine& engine) {
        int framesRun = 0;
        Clock::time_point lastStart{};
        while (true) {
            if (engine::Application::quitRequested()) return engine::Application::exitCode();
            // With --frames 3 the rounds at 0, 1 and 2 step and the fourth returns. With 0 nothing
            // is stepped, and a negative limit never applies.
            if (_options.frames >= 0 && framesRun >= _options.frames) {
                if (_player && _player->current())
                    Say("--frames " + std::to_string(_options.frames) + " ended the run during script " +
                        _player->current()->Label());
                return 0;
            }
            if (_player) {
                // The script moves on before the step, so what it does is in place for the frame
                // that follows.
                const ScriptPlayer::Outcome outcome = _player->Advance();
                if (outcome.kind == ScriptPlayer::Outcome::Kind::Exit) {
                    if (!outcome.message.empty()) Say(outcome.message);
                    return outcome.status;
                }
                if (outcome.kind == ScriptPlayer::Outcome::Kind::Finished) {
                    // Dropping the player keeps a finished script from being advanced again when
                    // the run goes on, as it does with a window, a frame limit or autoplay.
                    _player.reset();
                    // Headless runs end with their script; a window stays until it is closed.
                    if (_options.headless && _options.frames < 0 && !_options.autoplay) return 0;
                }
            }

            if (_options.headless) {
                engine.Step(engine::Engine::kHeadlessFrameTime);
            } else {
                const Clock::time_point start = Clock::now();
                // The first frame has no earlier start to measure from, so it takes the nominal
                // length. Later ones take the time from start to start, which includes the sleep.
                const float measured = framesRun == 0
                                           ? 1.0f / FrameRate()
                                           : std::chrono::duration<float>(start - lastStart).count();
                lastStart = start;
                engine.Step(measured);
                // The wait counts from the frame's start, not from the end of the step: at 60
                // frames a second a 10 ms step leaves about 6.7 ms, and a step over 16.7 ms leaves
                // no wait. The rate is read again, so a change made during the step counts at
                // once.
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(1.0 / FrameRate())));
            }
            ++framesRun;
        }
    }

    // Runs after failed runs too. A failure here turns status 0 into 1 but leaves another status
    // alone, so the first cause is the one reported.
    int Finish(int status) {
        if (!_options.dumpStateFile.empty()) {
            std::string error;
            bool written = false;
            try {
                written = AppStateDump::Write(_options.dumpStateFile, &error);
            } catch (const std::exception& e) {
                error = Describe(e);
            }
            // A false return and an exception both arrive here, with the reason in error.
            if (!written) {
                Say("--dump-state: cannot write " + _options.dumpStateFile + ": " + error);
                if (status == 0) status = 1;
            }
        }
        if (!_options.screenshotFile.empty()) {
            const std::string error = _display.SaveScreenshot(_options.screenshotFile);
            if (!error.empty()) {
                Say("--screenshot: " + error);
                if (status == 0) status = 1;
            }
        }
        return status;
    }

    static float FrameRate() {
        return static_cast<float>(engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate
                                                                    : kDefaultFrameRate);
    }

    static uint64_t FreshSeed() {
        std::random_device device;
        // Two draws fill the 64 bits, the first in the upper half. The cast must come before the
        // shift, as a 32-bit value cannot be shifted by 32.
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }

    static std::string Describe(const std::exception& e) {
        if (dynamic_cast<const engine::ContentError*>(&e)) return std::string("content error: ") + e.what();
        return std::string("error: ") + e.what();
    }

    void Say(const std::string& message) { _err << _defaults.programName << ": " << message << std::endl; }

    const AppOptions& _options;
    const AppDefaults& _defaults;
    std::ostream& _err;
    RunnerDisplay _display;
    // Empty without a script and again once it has finished. Its screenshot callback uses
    // _display, which is declared earlier and so destroyed later.
    std::optional<ScriptPlayer> _player;
};

}  // namespace

int RunApp(const AppOptions& options, const AppDefaults& defaults, std::ostream& err) {
    return Runner(options, defaults, err).Run();
}

int RunMain(int argc, const char* const* argv, const AppDefaults& defaults, std::ostream& out,
            std::ostream& err) {
    AppOptions options;
    // A status from Parse ends the program here, before an engine is made. No status means options
    // is filled in and the run goes on.
    if (auto status = CommandLine::Parse(argc, argv, defaults, options, out, err)) return *status;
    // The Runner is a temporary inside RunApp, so it and its engine are gone before SDL_Quit.
    const int status = RunApp(options, defaults, err);
    SDL_Quit();  // the program ends here: let SDL release what its video start-up took (D-Bus too)
    return status;
}

}  // namespace app
