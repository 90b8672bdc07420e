#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

// Runs a script's steps at frame boundaries. The runner calls Advance() before every frame; it
// does the steps that are due and says whether to run a frame, that the script is over, or that
// the run must end (a quit step or a failed step).
//
// Steps that take frames: wait (real seconds of frames), frames, axis with "for" (the axes go back
// to rest after it), key (one frame: the key is down in it and comes up in the next), tap and
// click (two frames, so a click can go down and up) and until (frames until the condition holds).
// The others take none.
class ScriptPlayer {
public:
    struct Outcome {
        enum class Kind { RunFrame, Finished, Exit };
        Kind kind = Kind::RunFrame;
        int status = 0;
        std::string message;  // why a step failed
    };
    // "" when the screenshot was written, otherwise why not.
    using Screenshotter = std::function<std::string(const std::string& file)>;

    static constexpr int kStepFailedStatus = 1;
    static constexpr int kUntilFailedStatus = 3;

    ScriptPlayer(std::vector<ScriptStep> steps, Screenshotter screenshot);

    Outcome Advance();
    // The step in progress, if any.
    const ScriptStep* current() const;

private:
    enum class Progress { Done, NeedsFrame };
    Progress Begin(const ScriptStep& step, Outcome& exit);
    Progress Continue(const ScriptStep& step, Outcome& exit);
    double Elapsed() const;
    static Outcome Fail(const ScriptStep& step, int status, const std::string& why);

    std::vector<ScriptStep> _steps;
    Screenshotter _screenshot;
    size_t _index = 0;
    bool _started = false;
    double _startTime = 0.0;
    int _frames = 0;
};

}  // namespace app
