/*
 * Drives the input state from two sides, scripted calls and events pushed into SDL's queue, and
 * reads it back through the same static queries. Both kinds of input wait for the next frame, so
 * the tests queue something, step the engine, and only then look at keys, axes, touches or pointer
 * events. Pointer events are compared as text, which checks their order, positions and drag state
 * at once. The window tests also need SDL's video subsystem running before they push anything.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using InputTest = testing::EngineFixture;

struct KeyFrame {
    bool down, held, up;
    bool operator==(const KeyFrame&) const = default;
};

// Calls step before it samples, so the first entry is the state after one step, not the state at
// the time of the call.
std::vector<KeyFrame> Track(testing::EngineFixture&, KeyCode key, int frames,
                            const std::function<void()>& step) {
    std::vector<KeyFrame> seen;
    for (int i = 0; i < frames; ++i) {
        step();
        seen.push_back({Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)});
    }
    return seen;
}

TEST_F(InputTest, ScriptedKeyPressIsDownThenUpAndRepeatedPressesDoNotMerge) {
    Input::ScriptKeyPress(KeyCode::Backquote);
    auto one = Track(*this, KeyCode::Backquote, 3, [&] { Frames(1); });
    EXPECT_EQ(one, (std::vector<KeyFrame>{{true, true, false}, {false, false, true}, {false, false, false}}));

    // Two presses queued at the same boundary still read as two separate presses.
    Input::ScriptKeyPress(KeyCode::Space);
    Input::ScriptKeyPress(KeyCode::Space);
    // Two presses take two frames apiece, one down and one up, and the fifth frame shows the key
    // idle again.
    auto two = Track(*this, KeyCode::Space, 5, [&] { Frames(1); });
    EXPECT_EQ(two, (std::vector<KeyFrame>{{true, true, false},
                                          {false, false, true},
                                          {true, true, false},
                                          {false, false, true},
                                          {false, false, false}}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Backquote));
}

TEST_F(InputTest, HeldKeyStaysHeldUntilReleasedAndNothingChangesBetweenFrames) {
    // Mouse buttons are key codes too: what is held here as Mouse0 is read below as mouse button
    // 0.
    Input::ScriptKeyHold(KeyCode::Mouse0, true);
    EXPECT_FALSE(Input::GetMouseButton(0));  // takes effect in the next frame
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Down belongs to the first frame of the hold, so ten frames later the button is still held
    // but no longer reads as just pressed.
    Frames(10);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::anyKey());
    Input::ScriptKeyHold(KeyCode::Mouse0, false);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
}

TEST_F(InputTest, KeyAxesCancelEaseAndSnapThroughZero) {
    struct Case {
        std::vector<KeyCode> keys;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0, and two keys for the same direction do not add up: A with
    // LeftArrow gives -1, not -2. Letters and arrows feed the same axes, so they can be mixed.
    const std::vector<Case> cases = {
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::S}, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::S, KeyCode::A, KeyCode::LeftArrow}, -1, -1},
        {{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::D}, 1, 0},
    };
    for (const Case& c : cases) {
        for (KeyCode key : c.keys) Input::ScriptKeyHold(key, true);
        // The raw axis has its full value after a single frame, while the eased one is still on
        // its way.
        Frames(1);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << KeyCodeName(c.keys[0]);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << KeyCodeName(c.keys[0]);
        Frames(30);  // eased axes reach the held value within a third of a second
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
        for (KeyCode key : c.keys) Input::ScriptKeyHold(key, false);
        // Without the reset an eased axis would carry its value onward. The last case ends with
        // Horizontal at 1, and the check for 0.3 after the loop holds only when easing starts from
        // zero.
        Input::ResetInputAxes();
        Frames(1);
    }

    Input::ScriptKeyHold(KeyCode::D, true);
    Frames(6);  // 0.1 s at 3 units per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Input::ScriptKeyHold(KeyCode::D, false);
    Input::ScriptKeyHold(KeyCode::A, true);
    Frames(1);  // turning round starts from zero, not from 0.3
    // One frame is 1/60 s, so a step is 3 / 60 = 0.05. Easing on from 0.3 would have given 0.25
    // instead of -0.05.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
    Input::ScriptKeyHold(KeyCode::A, false);
    Frames(1);
    // With no key held the axis moves back by the same step, from -0.05 to 0, and stops there.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-4f);
}

TEST_F(InputTest, ScriptedAxesAreClampedAnalogueAndLoseToAStrongerSource) {
    Input::SetScriptedAxis(2.5f, -0.4f);
    Frames(1);
    // 2.5 is clamped to 1. The value is there after one frame, where a key would have reached only
    // 0.05, so scripted axes are not eased.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.4f);
    Input::ScriptKeyHold(KeyCode::W, true);
    Frames(1);
    // The key's 1 beats the scripted -0.4 because it is larger in size; the two are not summed,
    // which would give 0.6.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Input::SetScriptedAxis(0, 0);
    Input::ScriptKeyHold(KeyCode::W, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // The repeated query is deliberate: an unknown axis reads 0 both times but logs its error
    // once.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log().CountOf(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains("'Jump'"));
}

// Turns events into one line of text, in order. Each entry ends with a space, so expected strings
// must too, and coordinates lose their fraction in the cast to int.
std::string Describe(const std::vector<PointerEvent>& events) {
    std::string text;
    for (const PointerEvent& e : events) {
        // Indexed by the numeric value of the event type, so the order here must follow the order
        // of that enum.
        static const char* names[] = {"Down", "Up", "Drag", "Click"};
        text += std::string(names[static_cast<int>(e.type)]) + "(" + std::to_string(e.pointerId) + " " +
                std::to_string(static_cast<int>(e.position.x)) + "," +
                std::to_string(static_cast<int>(e.position.y)) + (e.dragging ? " dragging" : "") + ") ";
    }
    return text;
}

TEST_F(InputTest, ScriptedClickIsATouchThatGoesDownThenUpWithAClick) {
    std::vector<PointerEvent> raised;
    // Collects events across frames, whereas pointerEvents() holds those of the latest frame. The
    // whole click should add up to three: Down, Up and Click.
    Input::onPointer().Subscribe([&](const PointerEvent& e) { raised.push_back(e); });
    Input::ScriptClick({100, 200});
    Frames(1);
    EXPECT_EQ(Describe(Input::pointerEvents()), "Down(0 100,200) ");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Describe(Input::pointerEvents()), "Up(0 100,200) Click(0 100,200) ");
    // The touch is still listed in the frame it ends, so that its Ended phase can be read; it is
    // gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_TRUE(raised[0].scripted);
}

TEST_F(InputTest, DragPastTheThresholdEndsWithoutAClickAndSmallJitterStillClicks) {
    Input::ScriptPointerDown({10, 10}, 1);
    Frames(1);
    // From (10, 10) to (14, 13) is 4 across and 3 up, a distance of 5, which does not yet count as
    // dragging. The later move to (60, 13) is about 50 from the press and does.
    Input::ScriptPointerMove({14, 13}, 1);
    Frames(1);
    EXPECT_EQ(Describe(Input::pointerEvents()), "Drag(1 14,13) ");
    EXPECT_EQ(Input::pointerEvents()[0].delta, Vector2(4, 3));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::ScriptPointerMove({60, 13}, 1);
    Frames(1);
    EXPECT_EQ(Describe(Input::pointerEvents()), "Drag(1 60,13 dragging) ");
    // The press position stays where the pointer went down, while delta is measured from the
    // previous position.
    EXPECT_EQ(Input::pointerEvents()[0].pressPosition, Vector2(10, 10));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::ScriptPointerUp(1);
    Frames(1);
    // Up still carries the dragging mark, and no Click follows it.
    EXPECT_EQ(Describe(Input::pointerEvents()), "Up(1 60,13 dragging) ");

    // Down, move and up queued together are all handled in one frame, in order. The pointer strays
    // by 5, still within the threshold, so the click is kept.
    Input::ScriptPointerDown({10, 10}, 2);
    Input::ScriptPointerMove({15, 10}, 2);
    Input::ScriptPointerUp(2);
    Frames(1);
    EXPECT_EQ(Describe(Input::pointerEvents()), "Down(2 10,10) Drag(2 15,10) Up(2 15,10) Click(2 15,10) ");
}

TEST_F(InputTest, KeyNamesParseForScriptsAndContent) {
    // Several spellings may lead to one key: other letter case, aliases such as Tilde and Enter,
    // and a bare digit for the Alpha keys.
    const std::vector<std::pair<std::string, KeyCode>> names = {{"Backquote", KeyCode::Backquote},
                                                                {"BackQuote", KeyCode::Backquote},
                                                                {"Tilde", KeyCode::Backquote},
                                                                {"A", KeyCode::A},
                                                                {"z", KeyCode::Z},
                                                                {"Space", KeyCode::Space},
                                                                {"Escape", KeyCode::Escape},
                                                                {"escape", KeyCode::Escape},
                                                                {"Return", KeyCode::Return},
                                                                {"Enter", KeyCode::Return},
                                                                {"F12", KeyCode::F12},
                                                                {"Alpha1", KeyCode::Alpha1},
                                                                {"1", KeyCode::Alpha1},
                                                                {"UpArrow", KeyCode::UpArrow},
                                                                {"Mouse0", KeyCode::Mouse0}};
    for (const auto& [name, key] : names) {
        EXPECT_EQ(ParseKeyCode(name), key) << name;
    }
    for (const std::string bad : {"", "None", "Hyper", "F13", "Mouse9"})
        EXPECT_FALSE(ParseKeyCode(bad)) << bad;
    // Going back from key to name gives one fixed spelling, whichever alias was parsed.
    EXPECT_EQ(KeyCodeName(KeyCode::Backquote), "Backquote");
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha1), "Alpha1");
    // The generic enum lookup, keyed by type, must agree with the enum's own numeric value.
    EXPECT_EQ(EnumNames::Parse(typeid(KeyCode), "Space"), static_cast<int>(KeyCode::Space));
    EXPECT_NE(KnownKeyCodeNames().find("Backquote"), std::string::npos);
}

// The window path: events from SDL's queue (dummy video driver, no display needed).
class InputWindowEventsTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Drops whatever is already queued, such as events raised by the start of the video
        // subsystem, so that a test sees just what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        EngineFixture::TearDown();  // the module lets go of SDL first
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL copies the event into its queue, so passing a local is fine. A return of 1 means it was
    // queued; 0 means it was filtered out, and a negative value is an error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the scancode is filled in, so the keys in these tests are recognised by their place on
    // the keyboard, not by the character they produce.
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        return event;
    }
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion for moves, button for presses and releases.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
};

// Keeps the focus callbacks in order of arrival, so both a missing and a repeated call would show.
class FocusRecorder : public Component {
public:
    void OnApplicationFocus(bool focus) override { calls.push_back(focus); }
    std::vector<bool> calls;
};

TEST_F(InputWindowEventsTest, KeysMouseFocusAndQuitComeFromTheWindow) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backquote));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Push(Key(SDL_KEYUP, SDL_SCANCODE_W));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    // No key-up was pushed for this key, so it stays held while W is released.
    EXPECT_TRUE(Input::GetKey(KeyCode::Backquote));

    // Press, move and release all fall within one frame. The pointer moves by just 2 and 1 pixels,
    // so it still ends in a click, and the mouse reports as pointer -1.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
    Push(Mouse(SDL_MOUSEMOTION, 32, 41));
    Push(Mouse(SDL_MOUSEBUTTONUP, 32, 41));
    Frames(1);
    EXPECT_EQ(Describe(Input::pointerEvents()),
              "Down(-1 30,920) Drag(-1 32,919) Up(-1 32,919) Click(-1 32,919) ");
    // Screen points count from the bottom: SDL's y = 41 in a 960-pixel-high window is 919.
    EXPECT_EQ(Input::mousePosition(), Vector2(32, 919));
    // Both hold at once because the button went down and up within the same frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0));
    // Unlike a scripted click, the mouse does not appear as a touch.
    EXPECT_EQ(Input::touchCount(), 0);

    auto* recorder = GameObject::Create("Focus")->AddComponent<FocusRecorder>();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Pushed ahead of the focus loss so that the button is down when focus goes. The y of 5
    // becomes 960 - 5 = 955.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
    Push(focus);
    Push(focus);  // repeated: only the change is passed on
    Frames(1);
    EXPECT_FALSE(Application::isFocused());
    // A button held while the window lost focus is let go, without a click.
    EXPECT_EQ(Describe(Input::pointerEvents()), "Down(-1 5,955) Up(-1 5,955) ");
    EXPECT_FALSE(Input::GetMouseButton(0));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    Frames(1);
    // Three focus events were pushed but two calls arrive, since the second loss changed nothing.
    EXPECT_EQ(recorder->calls, (std::vector<bool>{false, true}));

    EXPECT_FALSE(Application::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The quit event sets a request that can be queried, with exit code 0; the frame itself
    // returns normally.
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

}  // namespace
}  // namespace engine
