#include "platform/console/DebugConsole.h"

#include <nlohmann/json.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"

namespace engine {

HM_REGISTER(DebugConsole);

void DebugConsole::DescribeFields(FieldTable<DebugConsole>& fields) {
    fields.Field("visible", &DebugConsole::_visible);
}

bool DebugConsole::Toggle() {
    _visible = !_visible;
    return _visible;
}

namespace {

// "console": {"visible"}: whether a console is on screen, for scripted checks of the gestures
// that open it. Left out while there is no console.
void WriteConsole(nlohmann::ordered_json& root) {
    const std::vector<DebugConsole*> consoles = FindObjectsOfType<DebugConsole>();
    if (consoles.empty()) return;
    bool visible = false;
    for (const DebugConsole* console : consoles) visible = visible || console->isVisible();
    root["console"] = {{"visible", visible}};
}

const bool g_registered = [] {
    StateDump::AddWriter(&WriteConsole);
    return true;
}();

}  // namespace
}  // namespace engine
