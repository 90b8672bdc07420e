/*
 * Both hooks live in one function-local static: setters overwrite it by move, getters return
 * references into it, and a hook not yet set reads as an empty std::function.
 */
#include "platform/input/ScriptActions.h"

namespace engine {
namespace {

struct Hooks {
    ScriptActions::TapHandler tap;
    ScriptActions::AutoplayHandler autoplay;
};

// Built on the first call, so a setter may run during static initialisation.
Hooks& AllHooks() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

void ScriptActions::SetTapHandler(TapHandler handler) {
    AllHooks().tap = std::move(handler);
}
void ScriptActions::SetAutoplayHandler(AutoplayHandler handler) {
    AllHooks().autoplay = std::move(handler);
}

const ScriptActions::TapHandler& ScriptActions::tapHandler() {
    return AllHooks().tap;
}
const ScriptActions::AutoplayHandler& ScriptActions::autoplayHandler() {
    return AllHooks().autoplay;
}

}  // namespace engine
