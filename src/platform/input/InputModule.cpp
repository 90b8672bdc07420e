/*
 * Turns SDL events and queued scripted input into the key, axis, touch and pointer state of one
 * frame. PollInput fixes the order: clear the one-frame marks, apply scripts, pump SDL, read
 * sticks, ease the axes, then publish the touches. Key changes meet in Refresh, which merges the
 * sources and derives the down and up edges. Real and scripted pointers share PointerDown,
 * PointerMove and PointerUp, which keep _pointers and _touches in step and report through Raise.
 * Mouse pointers have negative ids, fingers count from 0.
 */
#include "platform/input/InputModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// The three ranges work by offset, so both enums must keep these keys consecutive: SDL_SCANCODE_C
// lies 2 after A and becomes KeyCode::A + 2. Scancodes name physical key positions, whatever the
// keyboard layout prints on them.
std::optional<KeyCode> FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    // SDL places 0 after 9, so that digit cannot join the range above and is matched here.
    switch (code) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        // The keypad's Enter shares a code with the main one, so game code asks for Return alone.
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::Backquote;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

// SDL numbers mouse buttons left 1, middle 2, right 3.
std::optional<int> MouseButtonIndex(Uint8 button) {
    // Indices follow Mouse0 to Mouse2, so right and middle swap places: SDL's 3 becomes 1 and its
    // 2 becomes 2. Further buttons give no index and HandleEvent drops them.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

KeyCode MouseKey(int index) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + index);
}
// Maps 0, 1, 2 to -1, -2, -3. The sign matters: PointerDown makes a touch only for ids from 0 up.
int MousePointerId(int index) {
    return -1 - index;
}

// The strongest source wins with its sign kept, instead of the sources adding up: 0.5, -0.8 and 0
// give -0.8. On equal magnitudes the earlier argument stays.
float LargestMagnitude(float a, float b, float c) {
    float best = a;
    if (std::fabs(b) > std::fabs(best)) best = b;
    if (std::fabs(c) > std::fabs(best)) best = c;
    return std::clamp(best, -1.0f, 1.0f);
}

// Every engine gets its input service at boot, so that the first frame already polls.
const bool g_madeAtBoot = [] {
    Engine::RegisterStaticReset([] { Engine::Current().Module<InputModule>(); });
    return true;
}();

}  // namespace

InputModule::InputModule() = default;

InputModule::~InputModule() {
    Shutdown();
}

// Can run twice, once from the engine and again from the destructor: the emptied list and the
// cleared flag leave the second call nothing to do. Controllers are closed before their subsystem
// quits.
void InputModule::Shutdown() {
    for (SDL_GameController* controller : _controllers) SDL_GameControllerClose(controller);
    _controllers.clear();
    // Set only when this module started the subsystem itself; one that was already running is left
    // to whoever started it.
    if (_ownsControllerSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _ownsControllerSubsystem = false;
    }
}

// ---- frame ----

void InputModule::PollInput() {
    // Counted up first, because scripts queue for _poll + 1: a command queued while _poll is 4
    // carries 5 and is applied by the very next poll.
    ++_poll;
    BeginFrame();
    ApplyScriptedKeys();
    ApplyScriptedPointers();
    PumpWindowEvents();
    ReadSticks();
    // Needs the held keys and the _dpad flags of this frame, so it follows both the event pump and
    // ReadSticks.
    UpdateAxes();
    // Copied last, so that the public list holds the frame's final phases and leaves out the
    // internal scripted flag.
    _touchList.clear();
    for (const TouchRecord& record : _touches) _touchList.push_back(record.touch);
}

void InputModule::BeginFrame() {
    // Only the edges are cleared; held carries over so that Refresh can tell a change from a key
    // that stays down.
    for (KeyState& key : _keys) key.down = key.up = false;
    _pointerEvents.clear();
    _mouseScroll = Vector2(0.0f);
    // A finished touch is dropped one poll after it ended, which lets readers see its Ended or
    // Canceled phase for one frame.
    std::erase_if(_touches, [](const TouchRecord& record) {
        return record.touch.phase == TouchPhase::Ended || record.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& record : _touches) {
        // Stationary is the assumption until PointerMove says otherwise. The delta restarts at
        // zero because moves within a frame are summed.
        record.touch.phase = TouchPhase::Stationary;
        record.touch.deltaPosition = Vector2(0.0f);
    }
}

// Must follow each change to real, scripted or hold. The key is held while at least one source
// holds it, so a scripted press of a key already held raises no second down. A press and release
// within one frame leaves both down and up set, with held false.
void InputModule::Refresh(KeyCode key) {
    KeyState& state = _keys[Index(key)];
    const bool now = state.real || state.scripted || state.hold;
    if (now && !state.held) state.down = true;
    if (!now && state.held) state.up = true;
    state.held = now;
}

void InputModule::ApplyScriptedKeys() {
    // Last frame's scripted presses come up; a press of the same key queued meanwhile waits a frame
    // so that every press shows as down, then up.
    std::vector<KeyCode> released;
    // The swap also empties _releaseNext, which the loop below refills with the presses that begin
    // in this frame.
    released.swap(_releaseNext);
    for (KeyCode key : released) {
        _keys[Index(key)].scripted = false;
        Refresh(key);
    }
    std::vector<KeyCode> later;
    for (KeyCode key : _pendingPresses) {
        // Busy means released just now or already pressed in this poll. With A queued twice, the
        // first poll presses it, the second releases it and still defers the other press, and the
        // third presses it again.
        const bool busy = std::find(released.begin(), released.end(), key) != released.end() ||
                          std::find(_releaseNext.begin(), _releaseNext.end(), key) != _releaseNext.end();
        if (busy) {
            later.push_back(key);
            continue;
        }
        _keys[Index(key)].scripted = true;
        Refresh(key);
        _releaseNext.push_back(key);
    }
    _pendingPresses.swap(later);
    // Holds are applied in queue order, so the last one for a key decides. They stay until a later
    // ScriptKeyHold lifts them.
    for (auto [key, held] : _pendingHolds) {
        _keys[Index(key)].hold = held;
        Refresh(key);
    }
    _pendingHolds.clear();
}

void InputModule::ApplyScriptedPointers() {
    size_t applied = 0;
    // The queue is ordered by poll, since no script call queues earlier than the entry before it.
    // The loop can therefore stop at the first command meant for a later poll.
    for (; applied < _pointerCommands.size() && _pointerCommands[applied].poll <= _poll; ++applied) {
        const PointerCommand& command = _pointerCommands[applied];
        switch (command.kind) {
            case PointerCommandKind::Down:
                PointerDown(command.pointerId, command.position, true);
                break;
            case PointerCommandKind::Move:
                PointerMove(command.pointerId, command.position);
                break;
            // Lifts the pointer where it now is and ignores the command's own position. An Up for
            // a pointer that is not down does nothing.
            case PointerCommandKind::Up: {
                auto found = _pointers.find(command.pointerId);
                if (found != _pointers.end()) PointerUp(command.pointerId, found->second.position, false);
                break;
            }
        }
    }
    _pointerCommands.erase(_pointerCommands.begin(), _pointerCommands.begin() + static_cast<long>(applied));
}

void InputModule::PumpWindowEvents() {
    // Without SDL video there are no window events to read, and scripted input has already been
    // applied by this point.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Tried once, on the first poll that finds video running; a failed start is not repeated.
    if (!_controllersStarted) {
        _controllersStarted = true;
        // Already connected pads announce themselves as added devices.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            _ownsControllerSubsystem = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _onRawEvent.Raise(event);
        HandleEvent(event);
    }
}

void InputModule::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Pointers are cancelled before the focus message goes out, so its receivers find
                // no real press still open.
                if (!focused) CancelRealPointers();
                // Compared with the known state so that a repeated window message does not
                // announce the same focus twice.
                if (focused != Application::isFocused()) Engine::Current().SendApplicationFocus(focused);
            }  // size changes come from the display, which knows where the picture lies
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends further key-downs for a key that is already held; they carry no
            // change of state.
            if (event.key.repeat) break;
            if (auto key = FromScancode(event.key.keysym.scancode)) {
                _keys[Index(*key)].real = event.type == SDL_KEYDOWN;
                Refresh(*key);
            }
            break;
        case SDL_MOUSEMOTION: {
            _mousePosition =
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events speak for it
            // Each pressed button is a pointer of its own, so moving with left and right held
            // drags both -1 and -2. With no button down only _mousePosition changes.
            for (int i = 0; i < 3; ++i) {
                if (_pointers.count(MousePointerId(i))) PointerMove(MousePointerId(i), _mousePosition);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            auto index = MouseButtonIndex(event.button.button);
            if (!index) break;
            _mousePosition =
                WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            // Set for touch-made mouse events too, so a finger also works as Mouse0. The check
            // below then stops before a second pointer is made for that finger.
            _keys[Index(MouseKey(*index))].real = pressed;
            Refresh(MouseKey(*index));
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (pressed)
                PointerDown(MousePointerId(*index), _mousePosition, false);
            else
                PointerUp(MousePointerId(*index), _mousePosition, false);
            break;
        }
        case SDL_MOUSEWHEEL:
            // Several wheel events can arrive in one frame, so they add up until BeginFrame clears
            // the sum.
            _mouseScroll += Vector2(event.wheel.preciseX, event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN: {
            const int id = RealFingerId(event.tfinger.touchId, event.tfinger.fingerId, true);
            PointerDown(id, FingerToPixels(event.tfinger.x, event.tfinger.y, event.tfinger.windowID), false);
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = RealFingerId(event.tfinger.touchId, event.tfinger.fingerId, false);
            // A finger without an id gives -1 and is ignored, for example one still moving after a
            // focus loss cleared _fingerIds.
            if (id >= 0)
                PointerMove(id, FingerToPixels(event.tfinger.x, event.tfinger.y, event.tfinger.windowID));
            break;
        }
        case SDL_FINGERUP: {
            const int id = RealFingerId(event.tfinger.touchId, event.tfinger.fingerId, false);
            if (id < 0) break;
            PointerUp(id, FingerToPixels(event.tfinger.x, event.tfinger.y, event.tfinger.windowID), false);
            // Forgotten only after PointerUp has used the id; the next contact is given a fresh
            // one.
            _fingerIds.erase({event.tfinger.touchId, event.tfinger.fingerId});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event "which" is a device index, while the removal event below carries an
            // instance id, hence the different lookups.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                if (std::find(_controllers.begin(), _controllers.end(), controller) == _controllers.end())
                    _controllers.push_back(controller);
                else
                    SDL_GameControllerClose(controller);  // opening it again only added a reference
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                // Taken off the list before closing, so that ReadSticks never asks a closed
                // controller.
                std::erase(_controllers, controller);
                SDL_GameControllerClose(controller);
            }
            break;
        default:
            break;
    }
}

// With several pads the stick pushed furthest wins, while a D-pad direction counts if it is
// pressed on at least one. With no pads everything reads as zero.
void InputModule::ReadSticks() {
    Vector2 best(0.0f);
    for (bool& pressed : _dpad) pressed = false;
    for (SDL_GameController* controller : _controllers) {
        // SDL's stick y grows downwards, so it is negated to make up positive. The raw minimum,
        // -32768, lands just past -1, which the clamp below cuts off.
        Vector2 stick(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                      -SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f);
        stick = glm::clamp(stick, Vector2(-1.0f), Vector2(1.0f));
        const float length = glm::length(stick);
        // The zone is round, measured on the length and not on each axis. A centred stick also
        // ends here, which keeps the division below from meeting a zero length.
        if (length <= kStickDeadZone) {
            stick = Vector2(0.0f);
        } else {
            // Rescaled so that deflection starts from zero just outside the dead zone.
            const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
            // Direction is kept and only the length changes: (0.6, 0) scales to (0.6 - 0.2) / 0.8
            // = 0.5 and becomes (0.5, 0). A corner push longer than 1 is cut to length 1.
            stick = stick / length * scaled;
        }
        if (glm::length(stick) > glm::length(best)) best = stick;
        _dpad[0] |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
        _dpad[1] |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
        _dpad[2] |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        _dpad[3] |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    }
    _horizontal.stick = best.x;
    _vertical.stick = best.y;
}

void InputModule::UpdateAxes() {
    auto held = [this](KeyCode key) { return _keys[Index(key)].held; };
    const bool right = held(KeyCode::D) || held(KeyCode::RightArrow) || _dpad[3];
    const bool left = held(KeyCode::A) || held(KeyCode::LeftArrow) || _dpad[2];
    const bool up = held(KeyCode::W) || held(KeyCode::UpArrow) || _dpad[0];
    const bool down = held(KeyCode::S) || held(KeyCode::DownArrow) || _dpad[1];
    // Opposite directions cancel: A and D together give 1 - 1 = 0, and the axis eases back to
    // rest.
    _horizontal.keys = static_cast<float>(right) - static_cast<float>(left);
    _vertical.keys = static_cast<float>(up) - static_cast<float>(down);

    // Real time, so that the axes ease the same while the game is paused.
    const float dt = Time::unscaledDeltaTime;
    for (AxisState* axis : {&_horizontal, &_vertical}) {
        if (axis->keys != 0.0f) {
            if (axis->smoothed * axis->keys < 0.0f)
                axis->smoothed = 0.0f;  // turning round snaps through zero
            // At 3 units per second a full press takes a third of a second; a frame of 0.02 s
            // moves the value by 0.06. MoveTowards stops at the target.
            axis->smoothed = Mathf::MoveTowards(axis->smoothed, axis->keys, kAxisSensitivity * dt);
        } else {
            axis->smoothed = Mathf::MoveTowards(axis->smoothed, 0.0f, kAxisGravity * dt);
        }
    }
}

// ---- reading ----

bool InputModule::AnyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& key) { return key.held; });
}

// Also true for a key pressed and released within this frame, when AnyKey may already be false.
// Both count mouse buttons, which live in _keys as well.
bool InputModule::AnyKeyDown() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& key) { return key.down; });
}

// The raw flag only chooses between the plain and the eased key value; stick and scripted values
// are never eased.
float InputModule::Axis(const std::string& name, bool raw) const {
    const AxisState* axis = nullptr;
    if (name == "Horizontal")
        axis = &_horizontal;
    else if (name == "Vertical")
        axis = &_vertical;
    if (!axis) {
        // The insert succeeds only the first time a name is seen, which limits the log to one
        // error per name even if it is asked for every frame.
        if (_unknownAxes.insert(name).second)
            Debug::LogError("Input axis '" + name +
                            "' is not set up (there are \"Horizontal\" and \"Vertical\")");
        return 0.0f;
    }
    return LargestMagnitude(raw ? axis->keys : axis->smoothed, axis->stick, axis->scripted);
}

void InputModule::SetScreenSize(int width, int height) {
    SetScreenArea(0, 0, width, height);
}

void InputModule::SetScreenArea(int left, int top, int width, int height) {
    _screenOrigin = Vector2(static_cast<float>(left), static_cast<float>(top));
    // Width and height are kept at 1 or more, so a zero or negative size is never stored.
    _screenSize = Vector2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

// ---- scripted input ----

void InputModule::SetScriptedAxis(float horizontal, float vertical) {
    // Written at once instead of queued, and it stays in force until the next call or ResetAxes.
    _horizontal.scripted = std::clamp(horizontal, -1.0f, 1.0f);
    _vertical.scripted = std::clamp(vertical, -1.0f, 1.0f);
}

void InputModule::ScriptKeyPress(KeyCode key) {
    // Count is one past the last key and would index beyond _keys; None stands for no key.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    _pendingPresses.push_back(key);
}

void InputModule::ScriptKeyHold(KeyCode key, bool held) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    _pendingHolds.emplace_back(key, held);
}

void InputModule::ScriptPointerDown(Vector2 position, int pointerId) {
    // The next poll at the earliest, but never before the last queued command, which keeps the
    // queue in order. After a ScriptClick queued at poll 10 (Down at 11, Up at 12), a further Down
    // gets 12 and follows that Up.
    const int poll = std::max(_poll + 1, _pointerCommands.empty() ? 0 : _pointerCommands.back().poll);
    _pointerCommands.push_back({PointerCommandKind::Down, pointerId, position, poll});
}

void InputModule::ScriptPointerMove(Vector2 position, int pointerId) {
    const int poll = std::max(_poll + 1, _pointerCommands.empty() ? 0 : _pointerCommands.back().poll);
    _pointerCommands.push_back({PointerCommandKind::Move, pointerId, position, poll});
}

void InputModule::ScriptPointerUp(int pointerId) {
    const int poll = std::max(_poll + 1, _pointerCommands.empty() ? 0 : _pointerCommands.back().poll);
    _pointerCommands.push_back({PointerCommandKind::Up, pointerId, Vector2(0.0f), poll});
}

void InputModule::ScriptClick(Vector2 position, int pointerId) {
    ScriptPointerDown(position, pointerId);
    // The Up comes one poll after the Down, so the press lasts into a second frame and game code
    // can see it held.
    const int poll = _pointerCommands.back().poll + 1;
    _pointerCommands.push_back({PointerCommandKind::Up, pointerId, position, poll});
}

// Held keys and the stick are left alone, so a key still down starts easing from zero again at the
// next poll.
void InputModule::ResetAxes() {
    for (AxisState* axis : {&_horizontal, &_vertical}) {
        axis->smoothed = 0.0f;
        axis->scripted = 0.0f;
    }
}

// ---- pointers ----

void InputModule::PointerDown(int pointerId, Vector2 position, bool scripted) {
    // A second press of a pointer that is already down counts as a move: the first press position
    // stays and no new Down is raised.
    if (_pointers.count(pointerId)) {
        PointerMove(pointerId, position);
        return;
    }
    PointerRecord& record = _pointers[pointerId];
    record = PointerRecord{position, position, false, scripted};
    if (pointerId >= 0)
        _touches.push_back({Touch{pointerId, position, Vector2(0.0f), TouchPhase::Began}, scripted});
    Raise(PointerEventType::Down, pointerId, record, Vector2(0.0f));
}

void InputModule::PointerMove(int pointerId, Vector2 position) {
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    PointerRecord& record = found->second;
    const Vector2 delta = position - record.position;
    // No movement means no Drag event, and a resting touch stays Stationary.
    if (delta == Vector2(0.0f)) return;
    record.position = position;
    // Measured from the press position, not from the last step, and never reset: a pointer that
    // wanders off and returns still counts as dragged. Drag events are raised below the threshold
    // as well.
    if (glm::length(position - record.pressPosition) > PointerEvent::kDragThresholdPixels)
        record.dragging = true;
    if (TouchRecord* touch = FindTouch(pointerId)) {
        // A touch that began in this frame keeps Began even if it moves, so readers do not miss
        // its start; position and delta are still updated.
        if (touch->touch.phase != TouchPhase::Began) touch->touch.phase = TouchPhase::Moved;
        touch->touch.position = position;
        touch->touch.deltaPosition += delta;
    }
    Raise(PointerEventType::Drag, pointerId, record, delta);
}

void InputModule::PointerUp(int pointerId, Vector2 position, bool canceled) {
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    // The last stretch goes through PointerMove first, since it may cross the drag threshold and
    // so rule out the click.
    if (position != found->second.position) PointerMove(pointerId, position);
    // Copied because the erase destroys the original, while the events below still need it.
    // Listeners to Up therefore find the pointer already gone.
    const PointerRecord record = found->second;
    _pointers.erase(found);
    if (TouchRecord* touch = FindTouch(pointerId))
        touch->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    Raise(PointerEventType::Up, pointerId, record, Vector2(0.0f));
    // Click follows Up, and only for a press that was neither cancelled nor dragged.
    if (!canceled && !record.dragging) Raise(PointerEventType::Click, pointerId, record, Vector2(0.0f));
}

void InputModule::Raise(PointerEventType type, int pointerId, const PointerRecord& record, Vector2 delta) {
    PointerEvent event;
    event.type = type;
    event.pointerId = pointerId;
    event.position = record.position;
    event.delta = delta;
    event.pressPosition = record.pressPosition;
    event.dragging = record.dragging;
    event.scripted = record.scripted;
    // Stored for code that reads the frame's list, then sent to listeners at once, in the same
    // order.
    _pointerEvents.push_back(event);
    _onPointer.Raise(event);
}

// A window that loses focus may never hear of the buttons and fingers that were down.
void InputModule::CancelRealPointers() {
    // The ids are gathered first because PointerUp erases from _pointers, which would break the
    // loop over it. Scripted pointers do not depend on the window and stay down.
    std::vector<int> real;
    for (const auto& [id, record] : _pointers) {
        if (!record.scripted) real.push_back(id);
    }
    for (int id : real) PointerUp(id, _pointers[id].position, true);
    _fingerIds.clear();
    for (int i = 0; i < 3; ++i) {
        _keys[Index(MouseKey(i))].real = false;
        Refresh(MouseKey(i));
    }
}

// Finished touches are skipped because an id can be reused within the frame: the list may then
// hold the ended touch and the new one under the same id.
InputModule::TouchRecord* InputModule::FindTouch(int fingerId) {
    for (TouchRecord& record : _touches) {
        if (record.touch.fingerId == fingerId && record.touch.phase != TouchPhase::Ended &&
            record.touch.phase != TouchPhase::Canceled)
            return &record;
    }
    return nullptr;
}

int InputModule::RealFingerId(long long touchId, long long fingerId, bool allocate) {
    auto key = std::make_pair(touchId, fingerId);
    auto found = _fingerIds.find(key);
    if (found != _fingerIds.end()) return found->second;
    if (!allocate) return -1;
    // Takes the lowest id that no pointer or live touch uses, scripted ones included. With 0 and 1
    // taken, a new finger becomes 2.
    int id = 0;
    while (_pointers.count(id) || FindTouch(id)) ++id;
    _fingerIds[key] = id;
    return id;
}

Vector2 InputModule::FingerToPixels(float x, float y, unsigned windowId) const {
    // Finger positions are fractions of the window, so its size is needed. If SDL cannot give it,
    // equal margins around the picture are assumed: an origin of (100, 0) and a picture of 540 x
    // 960 make 740 x 960.
    Vector2 size = _screenSize + _screenOrigin * 2.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) size = Vector2(static_cast<float>(width), static_cast<float>(height));
    }
    return WindowToScreen(x * size.x, y * size.y);
}

// With the picture's top at 100 and a height of 960, window y 100 becomes 960 and y 1060 becomes
// 0. Points in the margins are not clamped, so they come out below zero or beyond the size.
Vector2 InputModule::WindowToScreen(float x, float y) const {
    // Screen points count from the picture's bottom-left corner, y up, as the cameras do.
    return Vector2(x - _screenOrigin.x, _screenOrigin.y + _screenSize.y - y);
}

}  // namespace engine
