/*
 * Reports the screen size from Input and the safe area from the UI module's override, cut to the
 * current screen; without a module or an override, the whole screen is the safe area.
 */
#include "platform/ui/Screen.h"

#include "platform/input/Input.h"
#include "platform/ui/UiModule.h"

namespace engine {

Vector2 Screen::size() {
    return Input::screenSize();
}

UiRect Screen::safeArea() {
    const Vector2 screen = size();
    const UiRect whole{0, 0, screen.x, screen.y};
    const UiModule* module = UiModule::Find();
    if (!module || !module->safeAreaOverride()) return whole;
    return module->safeAreaOverride()->Intersect(whole);
}

void Screen::SetSafeArea(std::optional<UiRect> area) {
    UiModule::Get().SetSafeAreaOverride(area);
}

}  // namespace engine
