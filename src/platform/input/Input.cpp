/*
 * Passes static calls on to the InputModule of the current engine and holds no input state itself.
 * Mouse buttons are turned into key codes first and then take the same route as keys. What is
 * added here is a check on key codes and touch indexes before the module's data is used.
 */
#include "platform/input/Input.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"

namespace engine {
namespace {

InputModule& Module() {
    // Looked up at each call, so a change of the current engine takes effect at once.
    return Engine::Current().Module<InputModule>();
}

KeyCode MouseKey(int button) {
    // None makes the key queries answer false for an unknown button.
    if (button < 0 || button > 2) return KeyCode::None;
    // Buttons 0 to 2 map to three consecutive codes from Mouse0, so button 2 gives Mouse0 + 2; the
    // enum must keep that order.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

float Input::GetAxis(const std::string& axisName) {
    // False asks for the eased value, true for the raw one.
    return Module().Axis(axisName, false);
}
float Input::GetAxisRaw(const std::string& axisName) {
    return Module().Axis(axisName, true);
}

bool Input::GetKey(KeyCode key) {
    // None and Count end the check early, so the module is not asked about them.
    return key != KeyCode::None && key != KeyCode::Count && Module().Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && key != KeyCode::Count && Module().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && key != KeyCode::Count && Module().KeyUp(key);
}
bool Input::anyKey() {
    return Module().AnyKey();
}
bool Input::anyKeyDown() {
    return Module().AnyKeyDown();
}

Vector2 Input::mousePosition() {
    return Module().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return Module().mouseScrollDelta();
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}

int Input::touchCount() {
    return static_cast<int>(Module().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Module().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(touches.size()) + " touches)");
        return Touch{};
    }
    // Returned by value, so the caller's copy does not depend on the module's list.
    return touches[index];
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    // A reference to the module's own list, whose contents change from frame to frame; copy what
    // must last.
    return Module().pointerEvents();
}
Event<const PointerEvent&>& Input::onPointer() {
    return Module().onPointer();
}

Vector2 Input::screenSize() {
    return Module().screenSize();
}
void Input::SetScreenSize(int width, int height) {
    Module().SetScreenSize(width, height);
}

void Input::SetScriptedAxis(float horizontal, float vertical) {
    Module().SetScriptedAxis(horizontal, vertical);
}
void Input::ScriptKeyPress(KeyCode key) {
    Module().ScriptKeyPress(key);
}
void Input::ScriptKeyHold(KeyCode key, bool held) {
    Module().ScriptKeyHold(key, held);
}
void Input::ScriptPointerDown(Vector2 position, int pointerId) {
    Module().ScriptPointerDown(position, pointerId);
}
void Input::ScriptPointerMove(Vector2 position, int pointerId) {
    Module().ScriptPointerMove(position, pointerId);
}
void Input::ScriptPointerUp(int pointerId) {
    Module().ScriptPointerUp(pointerId);
}
void Input::ScriptClick(Vector2 position, int pointerId) {
    Module().ScriptClick(position, pointerId);
}
void Input::ResetInputAxes() {
    Module().ResetAxes();
}

}  // namespace engine
