#pragma once

#include <functional>
#include <string>

namespace engine {

// Hooks through which a run script (and the autoplay bot) reach services that live above the
// input layer: the UI answers taps on named buttons, the game supplies a bot. Each is registered
// once by its owner; a step that needs a missing hook fails with a clear message.
class ScriptActions {
public:
    // Returns "" when done, otherwise why the step failed ("no active button named ...").
    using TapHandler = std::function<std::string(const std::string& objectName)>;
    // Starts the bot once the first scene is loaded; it plays through the same inputs a person has.
    using AutoplayHandler = std::function<void()>;

    // A tap clicks the active button of that object name; the tap step then runs two frames, enough
    // for a scripted click (Input::ScriptClick) to go down and come up.
    static void SetTapHandler(TapHandler handler);
    static void SetAutoplayHandler(AutoplayHandler handler);

    static const TapHandler& tapHandler();
    static const AutoplayHandler& autoplayHandler();
};

}  // namespace engine
