/*
 * Runs the sandbox program inside the test process through app::RunMain and judges it by its exit
 * status, its error text and the JSON state it writes. Each test gets a fresh temporary directory
 * for its script, dumps and screenshot. The usual path is Script to write the input steps, Sandbox
 * to run them, then Dump and Position to read the result. Dump can only follow a Sandbox call that
 * named the same file, and _err holds the error text of the latest run.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppRunner.h"
#include "platform/core/Debug.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The sandbox program as its command line runs it, on the real content.
class SandboxTest : public ::testing::Test {
protected:
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart. The directory is still cleared first, since an earlier process with the same
    // id may have left one behind.
    void SetUp() override {
        static int counter = 0;
        _dir = fs::temp_directory_path() /
               ("hollowmere-sandbox-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::Debug::SetQuiet(true);
    }
    void TearDown() override {
        // The error_code overload reports a failed delete through its argument instead of
        // throwing, so cleanup cannot fail a test.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    // Puts the program name and the common options ahead of the test's own arguments. The argv
    // pointers refer to the strings inside args, so args must not be changed once argv is filled.
    // Standard output is collected but dropped; the error text replaces that of any earlier run.
    int Sandbox(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"hollowmere-sandbox", "--headless", "--seed", "5", "--data-dir", Path("data")});
        std::vector<const char*> argv;
        for (const auto& arg : args) argv.push_back(arg.c_str());
        std::ostringstream out, err;
        const int status = app::RunMain(static_cast<int>(argv.size()), argv.data(), _defaults, out, err);
        _err = err.str();
        return status;
    }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program opens it. A second call in the same test overwrites the first
    // script.
    std::string Script(const std::string& json) {
        std::ofstream(Path("script.json")) << json;
        return Path("script.json");
    }

    // A missing file is recorded as a failure without stopping the test, and a null value is
    // returned in place of parsed state.
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(Path(name));
        EXPECT_TRUE(in) << "no " << name;
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    // An unknown name fails the test but still yields three coordinates, so callers can index x, y
    // and z without a check.
    static nlohmann::json Position(const nlohmann::json& dump, const std::string& name) {
        for (const auto& object : dump["objects"]) {
            if (object["name"] == name) return object["position"];
        }
        ADD_FAILURE() << "no object " << name;
        return nlohmann::json::array({0, 0, 0});
    }

    fs::path _dir;
    std::string _err;
    app::AppDefaults _defaults{
        "hollowmere-sandbox", "Hollowmere Sandbox", "Sandbox",
        "Hollowmere",         "Hollowmere Sandbox", engine::testing::EngineFixture::RealContentDir()};
};

TEST_F(SandboxTest, StartsCleanAndDraws) {
    EXPECT_EQ(Sandbox({"--headless", "--frames", "30", "--window", "270x480", "--screenshot",
                       Path("shot.png"), "--dump-state", Path("state.json")}),
              0)
        << _err;
    EXPECT_TRUE(_err.empty()) << _err;
    const auto dump = Dump("state.json");
    EXPECT_EQ(dump["scene"], "Sandbox");
    EXPECT_EQ(dump["log"], nlohmann::json::parse(R"({"info": 0, "warning": 0, "error": 0, "exception": 0})"));
    SDL_Surface* shot = IMG_Load(Path("shot.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    SDL_FreeSurface(shot);
}

TEST_F(SandboxTest, TapStepsClickTheSampleScreensButtonNotTheGroundBelowIt) {
    // Steps are numbered from 0, so the fifth one, the tap on a label, is reported as step 4. The
    // run ends with status 1, yet the state dump is still written and can be read below.
    const std::string script = Script(R"([{"frames": 2}, {"tap": "Play Button"}, {"tap": "Play Button"},
                                          {"frames": 30}, {"tap": "Volume Label"}])");
    EXPECT_EQ(Sandbox({"--script", script, "--dump-state", Path("s.json")}), 1);
    EXPECT_NE(
        _err.find(
            "step 4 {\"tap\":\"Volume Label\"}: the active object \"Volume Label\" has no enabled button"),
        std::string::npos)
        << _err;
    const auto dump = Dump("s.json");
    EXPECT_EQ(dump["sandbox"]["menu"]["plays"], 2);
    // A click on the ground sends the walker along a path, so false here fits taps that stayed on
    // the button.
    EXPECT_EQ(dump["sandbox"]["walker"]["followingPath"], false);
    EXPECT_EQ(dump["log"]["warning"], 0);
}

TEST_F(SandboxTest, WalkScriptStopsTheWalkerAtTheWallAndSlidesItAlong) {
    const std::string walk = engine::testing::EngineFixture::RealContentDir() + "/scripts/walk.json";
    ASSERT_EQ(Sandbox({"--script", walk, "--dump-state", Path("s.json")}), 0) << _err;
    const auto dump = Dump("s.json");
    const auto walker = Position(dump, "Walker");
    // The wall's face is at z = 5.75 and the walker's radius 0.4: it rests against it, not in it.
    EXPECT_LE(walker[2].get<double>() + 0.4, 5.75);
    // Together with the line above this leaves a band of 0.05: the walker must have reached the
    // wall, not merely stayed clear of it.
    EXPECT_GT(walker[2].get<double>() + 0.4, 5.7);
    // Pushed diagonally into the wall for a second, it slid sideways at the speed's x part.
    EXPECT_NEAR(walker[0].get<double>(), 0.6 * 3.0, 0.05);
    EXPECT_EQ(walker[1], 0.0);
    EXPECT_EQ(dump["sandbox"]["walker"]["lastHit"], "Wall");
}

TEST_F(SandboxTest, ZoneLightsUpWhileTheWalkerIsInsideAndSpeedsUpTheMarker) {
    const std::string inside = Path("inside.json");
    // The raw string is split so that the path of the mid-run dump can be spliced in. The walker
    // goes in until the zone reports it, stops, is dumped after 12 frames, then walks out along +x
    // for 1.5 seconds before the final dump.
    const std::string script = Script(R"([
        {"axis": [-0.83, -0.55]},
        {"until": "sandbox.zone.occupied=true", "timeout": 3},
        {"axis": [0, 0]},
        {"frames": 12},
        {"dump": ")" + inside + R"("},
        {"axis": [1, 0], "for": 1.5},
        {"frames": 12}])");
    ASSERT_EQ(Sandbox({"--script", script, "--dump-state", Path("after.json")}), 0) << _err;
    const auto during = Dump("inside.json");
    EXPECT_EQ(during["sandbox"]["zone"]["color"], "#F2A541FF");
    EXPECT_EQ(during["sandbox"]["marker"]["state"], "Rush");
    const auto after = Dump("after.json");
    EXPECT_EQ(after["sandbox"]["zone"]["occupied"], false);
    EXPECT_EQ(after["sandbox"]["zone"]["color"], "#3FA7D6FF");
    EXPECT_EQ(after["sandbox"]["marker"]["state"], "Pulse");
    EXPECT_GT(after["sandbox"]["marker"]["beats"].get<int>(), 0);
}

TEST_F(SandboxTest, ClickedGroundPointIsReachedAroundTheWall) {
    // The pixel that shows the ground point (0, 0, 7.5), behind the wall, from the sandbox camera.
    const std::string middle = Path("middle.json");
    // The dump after 2.2 seconds catches the walker on its way; the further 5 seconds let it
    // arrive before the final dump.
    const std::string script = Script(R"([{"frames": 2}, {"click": [270, 679.5]}, {"wait": 2.2},
                                          {"dump": ")" +
                                      middle + R"("}, {"wait": 5}])");
    ASSERT_EQ(Sandbox({"--script", script, "--dump-state", Path("end.json")}), 0) << _err;
    // On the way it goes round an end of the wall (x beyond 3) instead of into it.
    const auto halfway = Position(Dump("middle.json"), "Walker");
    // The absolute value accepts a detour round either end of the wall.
    EXPECT_GT(std::abs(halfway[0].get<double>()), 3.0);
    const auto end = Dump("end.json");
    const auto walker = Position(end, "Walker");
    EXPECT_NEAR(walker[0].get<double>(), 0.0, 0.3);
    EXPECT_NEAR(walker[2].get<double>(), 7.5, 0.3);
    EXPECT_EQ(end["sandbox"]["walker"]["hits"], 0);
    EXPECT_EQ(end["sandbox"]["walker"]["followingPath"], false);
}

}  // namespace
