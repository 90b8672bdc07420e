/*
 * Covers the window from its layout arithmetic to its life on a real X server. The layout tests
 * are pure calculations and need no engine. The window tests open a display, push SDL events and
 * run frames so that the engine handles them, then check its state, the stored preferences or a
 * screenshot. Those that check remembered settings restart the engine or write preferences before
 * opening the window, because the stored values are applied when it opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/WindowLayout.h"
#include "platform/render/WorldText.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::MakeShape;
using testing::MakeTiltedCamera;
using testing::Picture;
using testing::Reddish;

TEST(WindowLayoutTest, PictureKeepsItsAspectInAnyWindow) {
    // The smaller scale of the two axes wins and the spare room is split evenly. At 1080x960 the
    // scale is 1, so the picture is 540 wide and the other 540 pixels become two bars of 270; at
    // 540x1200 the spare 240 gives 120 above and below.
    struct Case {
        int width, height;
        PixelRect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exactly the picture
        {1080, 960, {270, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
        {270, 480, {0, 0, 270, 480}},     // half size
        {0, 480, {0, 0, 0, 480}},         // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowLayout::Letterbox(c.width, c.height, 540, 960), c.expected)
            << c.width << "x" << c.height;
}

TEST(WindowLayoutTest, AWindowNoScreenShowsComesBackCentred) {
    // The second screen begins where the first ends, at x 1920. A window at x 1800 therefore shows
    // 120 pixels on the first and 420 on the second, and stays where it is.
    const std::vector<PixelRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        PixelRect remembered;
        PixelRect expected;
    } cases[] = {
        {{100, 50, 540, 960}, {100, 50, 540, 960}},     // on the first screen
        {{2000, 10, 540, 960}, {2000, 10, 540, 960}},   // on the second
        {{1800, 10, 540, 960}, {1800, 10, 540, 960}},   // across both
        {{5000, 3000, 540, 960}, {690, 60, 540, 960}},  // a screen that was unplugged
        {{-600, 100, 540, 960}, {690, 60, 540, 960}},   // just its edge peeks in: not enough to grab
        {{100, -2000, 540, 960}, {690, 60, 540, 960}},  // title bar above every screen
        {{9000, 0, 2000, 2000}, {0, 0, 1920, 1080}},    // too big for the screen: shrunk to fit
    };
    // A rejected position falls back to the middle of the first screen: (1920 - 540) / 2 = 690 and
    // (1080 - 960) / 2 = 60. A window larger than that screen is cut to 1920x1080 first, which
    // leaves it at 0, 0.
    for (const Case& c : cases)
        EXPECT_EQ(WindowLayout::Place(c.remembered, screens), c.expected)
            << c.remembered.x << ", " << c.remembered.y;
}

// Kept apart from WindowTest so that it also runs where no X server is available.
class NoDisplayTest : public testing::EngineFixture {};

TEST_F(NoDisplayTest, AWindowWithoutADisplaySaysToRunHeadless) {
    // ctest runs with SDL's dummy driver, which is what SDL falls back to without an X server.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from SDL_getenv may not survive the change to the
    // variable below.
    const std::string saved = driver ? driver : "";
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    LogCapture log;
    EXPECT_FALSE(Display::Open(540, 960, false, "Test"));
    // Put back before the first ASSERT, which would leave the function early and pass the dummy
    // setting on to later tests in this process.
    SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    ASSERT_FALSE(log.Entries().empty());
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find("no display was found"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    EXPECT_FALSE(Display::IsOpen());
}

// Runs only where an X server answers (scripts/test starts Xvfb).
class WindowTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        if (!SDL_getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY is not set)";
        // Set before the engine and the window start, since SDL reads the variable when its video
        // part is initialised.
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Switches back only after the engine is down, so later tests in the process do not open
        // real windows.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // Reports failure as a result because ASSERT macros can only be used in functions returning
    // void; callers wrap the call in ASSERT_TRUE.
    bool OpenWindow(int width = 540, int height = 960) {
        if (!Display::Open(width, height, false, "Test")) return false;
        Frames(2);  // let the window settle
        return true;
    }
    Picture Shot(const std::string& name) {
        const std::string path = testing::ScreenshotPath(dataDir(), name);
        EXPECT_TRUE(Display::SaveScreenshot(path));
        return Picture(path);
    }
    // Mixes a floor, a shadow-casting box, a translucent ellipsoid and text, so that the
    // comparison of the two pictures covers several kinds of drawing.
    void Scene() {
        camera = MakeTiltedCamera(4, Color(0.2f, 0.4f, 0.6f, 1.0f));
        MakeShape("Floor", RenderShape::Box, {0, -0.05f, 0}, {8, 0.1f, 8}, Color(0.2f, 0.6f, 0.2f, 1));
        MakeShape("Crate", RenderShape::Box, {0, 1, 0}, {2, 2, 2}, Color::Red())->castShadow = true;
        MakeShape("Ball", RenderShape::Ellipsoid, {2, 0.5f, 1}, {1, 1, 1}, Color(1, 1, 0, 0.6f));
        auto* text = GameObject::Create("Label")->AddComponent<WorldText>();
        text->text = "42";
        text->transform()->SetPosition({-2, 0.5f, 0});
    }
    Camera* camera = nullptr;
};

TEST_F(WindowTest, TheSameFrameHeadlessAndInAWindowGivesTheSamePicture) {
    Scene();
    ASSERT_TRUE(Display::Open(180, 320, true));
    Picture headless = Shot("headless");
    // Only the display is closed. The scene's objects live on, so both pictures show the very same
    // objects.
    Display::Close();
    ASSERT_TRUE(OpenWindow(180, 320));
    EXPECT_FALSE(Display::isHeadless());
    EXPECT_GT(RenderModule::Get().lastDrawCalls(), 0);  // drawn in the render phase
    Picture windowed = Shot("windowed");
    // Both sizes have to match before the loop below, which indexes the two buffers with the
    // length of the first.
    ASSERT_EQ(windowed.width, headless.width);
    ASSERT_EQ(windowed.height, headless.height);
    // The top of the crate, centred at height 1 and 2 high. Finding red there rules out two
    // pictures that match only because both are blank.
    EXPECT_PRED1(Reddish, windowed.Under(*camera, {0, 2, 0}));
    int different = 0;
    for (size_t i = 0; i < headless.pixels.size(); ++i) {
        if (std::abs(headless.pixels[i] - windowed.pixels[i]) > 3) ++different;
    }
    // A 180x320 picture has 230400 channel values, so at most 230 may differ by more than 3.
    EXPECT_LE(different, static_cast<int>(headless.pixels.size() / 1000)) << "values off by more than 3";
}

TEST_F(WindowTest, SizePositionAndFullscreenComeBackNextTime) {
    ASSERT_TRUE(OpenWindow());
    SDL_Window* window = Display::window();
    SDL_SetWindowSize(window, 600, 800);
    SDL_SetWindowPosition(window, 40, 30);
    Frames(3);
    // Letter-boxed: the picture keeps the game's aspect inside the new size, with 75-pixel bars
    // left and right, and pointer positions count from the picture's bottom-left corner.
    EXPECT_EQ(Display::width(), 450);
    EXPECT_EQ(Display::height(), 800);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    // SDL counts from the window's top-left corner. Taking off the 75-pixel bar leaves x 10, and
    // row 799 of 800 is 1 above the bottom.
    motion.motion.x = 75 + 10;
    motion.motion.y = 799;
    SDL_PushEvent(&motion);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 1));
    Display::Close();
    Restart();
    // Asks for the default 540x960 again, so getting 600x800 at 40, 30 proves that the remembered
    // values win.
    ASSERT_TRUE(OpenWindow());
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(Display::window(), &w, &h);
    SDL_GetWindowPosition(Display::window(), &x, &y);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);

    // F11 toggles fullscreen, and it is remembered too.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    key.key.windowID = SDL_GetWindowID(Display::window());
    SDL_PushEvent(&key);
    Frames(2);
    EXPECT_TRUE(SDL_GetWindowFlags(Display::window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(Prefs::GetInt("Window.Fullscreen"), 1);
    // The same event is sent again with another key, and it still carries the window id.
    key.key.keysym.sym = SDLK_RETURN;  // Alt+Enter toggles it back
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    Frames(2);
    EXPECT_FALSE(SDL_GetWindowFlags(Display::window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(Prefs::GetInt("Window.Fullscreen"), 0);
}

TEST_F(WindowTest, ARememberedPositionOffEveryScreenIsReplacedByACentredWindow) {
    Prefs::SetInt("Window.Width", 300);
    Prefs::SetInt("Window.Height", 400);
    Prefs::SetInt("Window.X", 20000);
    Prefs::SetInt("Window.Y", 20000);
    ASSERT_TRUE(OpenWindow());
    SDL_Rect screen;
    // The screen's size depends on the X server, so the expected centre is worked out from its
    // real bounds. The remembered 300x400 size is kept; only the position is replaced.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    int x = 0, y = 0;
    SDL_GetWindowPosition(Display::window(), &x, &y);
    EXPECT_EQ(x, screen.x + (screen.w - 300) / 2);
    EXPECT_EQ(y, screen.y + (screen.h - 400) / 2);
}

TEST_F(WindowTest, ACorruptPreferencesFileGivesTheDefaultWindow) {
    // Saves a width other than the default, so that getting 540 below shows the damaged file was
    // not used.
    Prefs::SetInt("Window.Width", 300);
    Prefs::Save();
    Restart();
    {
        // Written after the restart, so the engine's shutdown cannot replace the damage. The inner
        // block closes the stream, putting the cut-off JSON on disk before the window opens.
        std::ofstream out(dataDir() + "/prefs.json", std::ios::trunc);
        out << "{ \"values\": ";
    }
    // Starts before the window opens, because that is when the preferences are read and the error
    // is logged.
    LogCapture log;
    ASSERT_TRUE(OpenWindow());
    int w = 0, h = 0;
    SDL_GetWindowSize(Display::window(), &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_TRUE(log.Contains("Preferences file", LogLevel::Error));
}

// Counts the focus and pause callbacks it receives, with a separate counter for each direction, so
// a test can tell losing focus from regaining it.
class FocusProbe : public Component {
public:
    void OnApplicationFocus(bool focused) override { (focused ? gained : lost)++; }
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }
    int gained = 0, lost = 0, pauses = 0, resumes = 0;
};

TEST_F(WindowTest, MinimisingCountsAsLosingFocusAndClosingEndsTheRun) {
    ASSERT_TRUE(OpenWindow());
    auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
    const Uint32 id = SDL_GetWindowID(Display::window());
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = id;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;  // whatever the X server did meanwhile
    SDL_PushEvent(&event);
    Frames(1);
    ASSERT_TRUE(Application::isFocused());
    // Cleared once focus is certain, so that what is counted afterwards does not include events
    // from opening the window.
    probe->lost = probe->pauses = 0;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    Frames(1);
    // At least once: windows of other tests on the same X server move the real focus about too.
    EXPECT_GE(probe->lost, 1);
    EXPECT_GE(probe->pauses, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frames(1);
    // The quit event is recorded as a request with exit code 0; the engine is still up here, so
    // both can be read after the frame.
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

}  // namespace
}  // namespace engine
