#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"

namespace engine {

// The current frame's input, read by game code. State changes once per frame, at the start of
// the frame, so every reader in a frame sees the same thing.
//
// Axes "Horizontal" and "Vertical" (-1 ... 1) come from A/D and W/S, the arrow keys, a gamepad's
// d-pad and left stick, and scripted input; the source with the largest deflection wins, so
// opposite keys held together cancel to 0. GetAxis eases the key part: it moves towards the
// held direction at 3 units per second, falls back to rest at 3 units per second, and turning
// round snaps through zero first. The stick (radial dead zone 0.2) and scripted axes are
// analogue and pass through as they are. GetAxisRaw has no easing: keys read -1, 0 or 1.
//
// Positions are screen pixels from the bottom-left corner, y up (as cameras count them); screenSize() is the window's size
// in the same units.
class Input {
public:
    static float GetAxis(const std::string& axisName);
    static float GetAxisRaw(const std::string& axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // Out of range: a default Touch and an error in the log.
    static Touch GetTouch(int index);

    // This frame's pointer events in the order they happened; the event is raised as each happens,
    // during the frame's input phase.
    static const std::vector<PointerEvent>& pointerEvents();
    static Event<const PointerEvent&>& onPointer();

    static Vector2 screenSize();
    static void SetScreenSize(int width, int height);

    // Scripted input (tests, run scripts, bots): needs no window, takes effect in the next frame.
    // The scripted axes stay until set again.
    static void SetScriptedAxis(float horizontal, float vertical);
    // Down in the next frame, up in the one after.
    static void ScriptKeyPress(KeyCode key);
    // Held from the next frame until released the same way.
    static void ScriptKeyHold(KeyCode key, bool held);
    // A scripted finger (pointerId >= 0): it also shows as a touch.
    static void ScriptPointerDown(Vector2 position, int pointerId = 0);
    static void ScriptPointerMove(Vector2 position, int pointerId = 0);
    static void ScriptPointerUp(int pointerId = 0);
    // Down in the next frame; up and click in the one after.
    static void ScriptClick(Vector2 position, int pointerId = 0);
    // Brings eased and scripted axes back to rest at once.
    static void ResetInputAxes();
};

}  // namespace engine
