#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The engine's input service. At the start of every frame it folds the window's events (when
// SDL video is up) and the scripted input queued since the last frame into this frame's key,
// axis, mouse, touch and pointer state. Game code reads it through the static Input class.
class InputModule : public EngineModule {
public:
    InputModule();
    ~InputModule() override;

    int Order() const override { return kInputOrder; }
    void PollInput() override;
    void Shutdown() override;

    // Reading.
    bool Key(KeyCode key) const { return _keys[Index(key)].held; }
    bool KeyDown(KeyCode key) const { return _keys[Index(key)].down; }
    bool KeyUp(KeyCode key) const { return _keys[Index(key)].up; }
    bool AnyKey() const;
    bool AnyKeyDown() const;
    // "Horizontal" or "Vertical"; any other name logs an error (once) and reads 0.
    float Axis(const std::string& name, bool raw) const;
    Vector2 mousePosition() const { return _mousePosition; }
    Vector2 mouseScrollDelta() const { return _mouseScroll; }
    const std::vector<Touch>& touches() const { return _touchList; }
    const std::vector<PointerEvent>& pointerEvents() const { return _pointerEvents; }
    Event<const PointerEvent&>& onPointer() { return _onPointer; }
    // Every window event, before this module reads it (the debug console's overlay listens here).
    Event<const SDL_Event&>& onRawEvent() { return _onRawEvent; }
    Vector2 screenSize() const { return _screenSize; }
    void SetScreenSize(int width, int height);
    // The picture's rectangle inside the window (top-left corner in window coordinates), for a
    // letter-boxed window: pointer positions count from its bottom-left corner.
    void SetScreenArea(int left, int top, int width, int height);

    // Scripted input: works with no window at all and takes effect in the next frame.
    void SetScriptedAxis(float horizontal, float vertical);
    void ScriptKeyPress(KeyCode key);
    void ScriptKeyHold(KeyCode key, bool held);
    void ScriptPointerDown(Vector2 position, int pointerId);
    void ScriptPointerMove(Vector2 position, int pointerId);
    void ScriptPointerUp(int pointerId);
    void ScriptClick(Vector2 position, int pointerId);
    void ResetAxes();

    // Key axes move at this many units per second towards their target and back to rest.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // Radial dead zone of a gamepad's left stick, as a fraction of full deflection.
    static constexpr float kStickDeadZone = 0.2f;

private:
    struct KeyState {
        bool real = false;      // from the keyboard or mouse
        bool scripted = false;  // a ScriptKeyPress in flight
        bool hold = false;      // ScriptKeyHold
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        float keys = 0.0f;      // -1, 0 or 1 from the held keys
        float smoothed = 0.0f;  // the key value eased by sensitivity and gravity
        float stick = 0.0f;
        float scripted = 0.0f;
    };
    struct PointerRecord {
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        bool dragging = false;
        bool scripted = false;
    };
    struct TouchRecord {
        Touch touch;
        bool scripted = false;
    };
    enum class PointerCommandKind { Down, Move, Up };
    struct PointerCommand {
        PointerCommandKind kind;
        int pointerId;
        Vector2 position;
        int poll;  // the poll that applies it
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void Refresh(KeyCode key);
    void BeginFrame();
    void ApplyScriptedKeys();
    void ApplyScriptedPointers();
    void PumpWindowEvents();
    void HandleEvent(const SDL_Event& event);
    void ReadSticks();
    void UpdateAxes();

    void PointerDown(int pointerId, Vector2 position, bool scripted);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool canceled);
    void CancelRealPointers();
    void Raise(PointerEventType type, int pointerId, const PointerRecord& record, Vector2 delta);
    TouchRecord* FindTouch(int fingerId);
    int RealFingerId(long long touchId, long long fingerId, bool allocate);
    Vector2 WindowToScreen(float x, float y) const;
    Vector2 FingerToPixels(float x, float y, unsigned windowId) const;

    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> _keys{};
    std::vector<KeyCode> _pendingPresses;
    std::vector<KeyCode> _releaseNext;
    std::vector<std::pair<KeyCode, bool>> _pendingHolds;
    AxisState _horizontal;
    AxisState _vertical;
    bool _dpad[4] = {false, false, false, false};  // up, down, left, right

    Vector2 _mousePosition{0.0f};
    Vector2 _mouseScroll{0.0f};
    Vector2 _screenSize{540.0f, 960.0f};
    Vector2 _screenOrigin{0.0f};  // top-left of the picture in the window
    std::map<int, PointerRecord> _pointers;
    std::vector<TouchRecord> _touches;
    std::vector<Touch> _touchList;
    std::map<std::pair<long long, long long>, int> _fingerIds;
    std::vector<PointerCommand> _pointerCommands;
    std::vector<PointerEvent> _pointerEvents;
    Event<const PointerEvent&> _onPointer;
    Event<const SDL_Event&> _onRawEvent;

    mutable std::set<std::string> _unknownAxes;
    int _poll = 0;
    bool _controllersStarted = false;
    bool _ownsControllerSubsystem = false;
    std::vector<_SDL_GameController*> _controllers;
};

}  // namespace engine
