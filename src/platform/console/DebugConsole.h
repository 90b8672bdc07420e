#pragma once

#include "platform/core/Component.h"

namespace engine {

template <typename T>
class FieldTable;

// The in-game debug console: runs lines through the command registry (ConsoleCommands) and is
// shown or hidden as a whole. It starts hidden. Shown, it opens on its log window, the page
// testers read first; the drawn overlay follows this state.
class DebugConsole : public Component {
public:
    static void DescribeFields(FieldTable<DebugConsole>& fields);

    bool isVisible() const { return _visible; }
    void Show() { _visible = true; }
    void Hide() { _visible = false; }
    // Shows it when hidden and hides it when shown; true when it is shown now.
    bool Toggle();

private:
    bool _visible = false;
};

}  // namespace engine
