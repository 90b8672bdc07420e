/*
 * Drives the application runner from the outside: a test builds options and a JSON script, calls
 * app::RunApp in this process, then checks the exit status, the error text and the state dump.
 * Small components registered here give the scenes something to move, count, randomise or switch,
 * and a dump writer and two console commands expose their effects. The fixture gives each test its
 * own scratch folder. Handlers and counters are static and outlive a run, so they are reset
 * between tests. The frame counts expected below follow from a step of 1/60 s.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "app/Script.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/console/ConsoleCommands.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileUtil.h"
#include "platform/core/Random.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptActions.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Input;
using engine::Time;

// Walks along the axes on the ground plane.
class AxisMover : public engine::Component {
public:
    float speed = 1.0f;
    static void DescribeFields(engine::FieldTable<AxisMover>& f) { f.Field("speed", &AxisMover::speed); }
    void Update() override {
        const engine::Vector3 step(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
        transform()->Translate(step * speed * Time::deltaTime);
    }
};
HM_REGISTER(AxisMover);

class KeyCounter : public engine::Component {
public:
    int downs = 0;
    void Update() override {
        // Counts presses, not frames held, so a scripted key step should add exactly one.
        if (Input::GetKeyDown(engine::KeyCode::Backquote)) ++downs;
    }
};
HM_REGISTER(KeyCounter);

// Uses the run's random source every frame, so the seed shows in the dump.
class RandomWalker : public engine::Component {
public:
    void Start() override {
        transform()->SetPosition(
            {engine::Random::Range(-5.0f, 5.0f), 0.0f, engine::Random::Range(-5.0f, 5.0f)});
    }
    void Update() override {
        transform()->Translate(
            {engine::Random::Range(-0.1f, 0.1f), 0.0f, engine::Random::Range(-0.1f, 0.1f)});
    }
};
HM_REGISTER(RandomWalker);

class SceneSwitcher : public engine::Component {
public:
    std::string scene;
    int afterFrames = 1;
    static void DescribeFields(engine::FieldTable<SceneSwitcher>& f) {
        f.Field("scene", &SceneSwitcher::scene).Field("afterFrames", &SceneSwitcher::afterFrames);
    }
    void Update() override {
        // Equality with zero makes this fire once: a count of 3 loads the scene in the third
        // Update, and later updates run on into negative numbers.
        if (--afterFrames == 0) engine::SceneManager::LoadScene(scene);
    }
};
HM_REGISTER(SceneSwitcher);

// Lives outside the scene, so it adds up over several runs within one test; SetUp sets it back to
// zero.
int g_consoleCalls = 0;

// The constant exists for its initialiser, which installs the hooks during static initialisation,
// before a test can start the engine. The console commands are registered from a startup callback
// instead, so that happens as part of the engine's own start.
const bool g_hooks = [] {
    engine::StateDump::AddWriter([](nlohmann::ordered_json& root) {
        // A scene without a KeyCounter gets no "test" key in its dump.
        if (auto* counter = engine::FindObjectOfType<KeyCounter>())
            root["test"] = {{"backquoteDowns", counter->downs}};
    });
    engine::Engine::RegisterStartup(engine::StartupPhase::AfterCodeLoaded, [] {
        engine::ConsoleCommands::Register("count", "Counts calls", [](const std::vector<std::string>&) {
            ++g_consoleCalls;
            return std::string("counted");
        });
        engine::ConsoleCommands::Register("pause", "Stops game time", [](const std::vector<std::string>&) {
            // Leaves the scale at zero, which the dump then reports as paused.
            Time::timeScale = 0.0f;
            return std::string();
        });
    });
    return true;
}();

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one program.
        static int counter = 0;
        _dir = fs::temp_directory_path() /
               ("hollowmere-runner-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so a folder left by an earlier process is cleared
        // first.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::Debug::SetQuiet(true);
        // Handlers are cleared here and in TearDown, since some tests depend on having none
        // registered.
        engine::ScriptActions::SetTapHandler(nullptr);
        engine::ScriptActions::SetAutoplayHandler(nullptr);
        g_consoleCalls = 0;
    }
    void TearDown() override {
        engine::ScriptActions::SetTapHandler(nullptr);
        // With an error code the removal reports trouble instead of throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // The common starting point: no window, a fixed seed, and the data folder and dump inside the
    // scratch folder. Tests change single fields of the copy they receive.
    app::AppOptions Options() const {
        app::AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = (_dir / "data").string();
        options.contentDir = engine::testing::EngineFixture::FixturePath("app");
        options.dumpStateFile = Path("state.json");
        return options;
    }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    std::string Script(const std::string& json, const std::string& name = "script.json") {
        const std::string file = Path(name);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the runner opens the file. A second call with the same name replaces the earlier
        // script.
        std::ofstream(file) << json;
        return file;
    }

    int Run(const app::AppOptions& options) {
        std::ostringstream err;
        const int status = app::RunApp(options, _defaults, err);
        // Replaced by every run, so a test must check the messages of one run before it starts the
        // next.
        _err = err.str();
        return status;
    }

    int RunScript(const std::string& json) {
        app::AppOptions options = Options();
        options.scriptFile = Script(json);
        return Run(options);
    }

    nlohmann::json Dump(const std::string& name = "state.json") const {
        std::ifstream in(Path(name));
        // A missing dump is recorded as a failure without stopping the test, and the caller gets a
        // null value. A second run in the same test overwrites the default file, so read it in
        // between.
        EXPECT_TRUE(in) << "no " << name;
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    // Returns a copy of the first object with that name. Without a match it records a failure and
    // returns null, so looking up a key in the result gives null and the comparison fails too.
    static nlohmann::json Object(const nlohmann::json& dump, const std::string& name) {
        for (const auto& object : dump["objects"]) {
            if (object["name"] == name) return object;
        }
        ADD_FAILURE() << "no object " << name;
        return {};
    }

    fs::path _dir;
    std::string _err;
    // The third value is the scene a run loads when the options name none, as the zero-frame run
    // below confirms.
    app::AppDefaults _defaults{"runner-test", "Runner test", "Start", "Hollowmere", "Runner test", ""};
};

TEST_F(RunnerTest, CommandLineReadsEveryFlag) {
    const std::string content = engine::testing::EngineFixture::FixturePath("app");
    // The script and content folder must really exist, because parsing refuses paths that do not.
    const std::string script = Script("[]");
    const std::vector<std::string> words = {"prog",       "--headless",
                                            "--seed",     "18446744073709551615",
                                            "--data-dir", "d",
                                            "--content",  content,
                                            "--scene",    "Second",
                                            "--frames",   "12",
                                            "--script",   script,
                                            "--autoplay", "--dump-state",
                                            "s.json",     "--screenshot",
                                            "p.png",      "--window",
                                            "720x1280"};
    // Holds pointers into the strings of words, which stays unchanged and alive until parsing is
    // done.
    std::vector<const char*> argv;
    for (const auto& word : words) argv.push_back(word.c_str());
    app::AppOptions options;
    std::ostringstream out, err;
    // An empty result means the run may go on; a value is the status to exit with, 0 after the
    // help text and 2 for a bad flag.
    EXPECT_FALSE(
        app::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), _defaults, options, out, err));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.contentDir, content);
    EXPECT_EQ(options.scene, "Second");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.scriptFile, script);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.dumpStateFile, "s.json");
    EXPECT_EQ(options.screenshotFile, "p.png");
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);

    // With no flags at all, parsing must leave the seed unset, which differs from a seed of 0, and
    // give the default window of 540 by 960.
    app::AppOptions plain;
    const char* none[] = {"prog"};
    EXPECT_FALSE(app::CommandLine::Parse(1, none, _defaults, plain, out, err));
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.seed.has_value());
    EXPECT_EQ(plain.frames, -1);
    EXPECT_EQ(plain.windowWidth, 540);
    EXPECT_EQ(plain.windowHeight, 960);
}

TEST_F(RunnerTest, CommandLineRejectsBadFlagsWithStatusTwo) {
    // Pairs the arguments with a fragment the error must contain. Several of the values start with
    // a valid number, such as "12x", "540x960x2" or "7 ", so a parser that stops at the first odd
    // character would fail here.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--window", "12x"}, "--window"},
        {{"--window", "540x960x2"}, "--window"},
        {{"--window", "10x10"}, "64 to 16384"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--seed", "abc"}, "--seed: expected a whole number from 0 to 18446744073709551615, got \"abc\""},
        {{"--seed", "-5"}, "--seed"},  // would wrap to a huge seed
        {{"--seed", "1e24"}, "got \"1e24\""},
        {{"--seed", "18446744073709551616"}, "--seed"},  // one past the largest
        {{"--seed", "7 "}, "--seed"},
        {{"--scene", ""}, "--scene: expected a scene name, got \"\""},  // would load the first scene
        {{"--data-dir", ""}, "--data-dir: expected a folder"},          // would use the per-user folder
        {{"--dump-state", ""}, "--dump-state: expected a file name"},
        {{"--screenshot", ""}, "--screenshot: expected a PNG file name"},
        {{"--content", "/no/such/folder"}, "--content"},
        {{"--script", "/no/such/script.json"}, "--script"},
        {{"--bogus"}, "--bogus"},
    };
    for (const auto& [args, fragment] : cases) {
        std::vector<const char*> argv{"prog"};
        for (const auto& arg : args) argv.push_back(arg.c_str());
        app::AppOptions options;
        std::ostringstream out, err;
        auto status =
            app::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), _defaults, options, out, err);
        EXPECT_EQ(status, 2) << args[0];
        EXPECT_NE(err.str().find(fragment), std::string::npos) << err.str();
    }
    // Help is a success, so its text is expected on the output stream, not the error stream.
    const char* help[] = {"prog", "--help"};
    app::AppOptions options;
    std::ostringstream out, err;
    EXPECT_EQ(app::CommandLine::Parse(2, help, _defaults, options, out, err), 0);
    EXPECT_NE(out.str().find("--dump-state"), std::string::npos);
}

// Root writes through permission bits, so as root the read-only folder is one the kernel refuses.
std::string ReadOnlyFolder(const fs::path& scratch) {
    if (geteuid() == 0) return "/sys";
    const fs::path folder = scratch / "locked";
    fs::create_directories(folder);
    // Read and execute let the folder be entered and listed, while creating an entry in it fails.
    // TearDown can still remove it, since removing an empty folder needs write permission on the
    // parent.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return folder.string();
}

// Collects paths without contents. A set compares equal whatever order the file system lists the
// entries in.
std::set<fs::path> Tree(const fs::path& root) {
    std::set<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) entries.insert(entry.path());
    return entries;
}

TEST_F(RunnerTest, UnwritablePlacesAreRefusedBeforeTheFirstFrame) {
    const std::string plainFile = Path("plain");
    std::ofstream(plainFile) << "not a folder";
    const std::string readOnly = ReadOnlyFolder(_dir);
    // Made in advance so that a run creating its data folder does not show up as a change to the
    // tree.
    fs::create_directories(Path("data"));
    struct Case {
        // A pointer to member lets one table aim its bad path at different options.
        std::string app::AppOptions::*field;
        std::string path;
        std::string fragment;
    };
    using O = app::AppOptions;
    const std::vector<Case> cases = {
        {&O::dataDir, plainFile, "--data-dir " + plainFile + ": is a file, not a folder"},
        {&O::dataDir, plainFile + "/data", "cannot make the folder"},
        {&O::dataDir, readOnly, "--data-dir " + readOnly + ": cannot write in the folder"},
        {&O::dumpStateFile, Path("missing/state.json"), "does not exist"},  // its writer makes no folders
        {&O::dumpStateFile, _dir.string(), "is a folder, not a file"},
        {&O::dumpStateFile, readOnly + "/state.json",
         "--dump-state " + readOnly + "/state.json: cannot write"},
        {&O::screenshotFile, plainFile + "/shots/exit.png", "\"" + plainFile + "\" is a file, not a folder"},
        {&O::screenshotFile, readOnly + "/new/exit.png", "cannot write in the folder \"" + readOnly + "\""},
    };
    // Taken after the plain file, the locked folder and the data folder exist, so the comparison
    // shows just what a refused run adds or removes.
    const std::set<fs::path> before = Tree(_dir);
    for (const Case& c : cases) {
        app::AppOptions options = Options();
        options.dumpStateFile = Path("state.json");
        // Overrides one path and leaves the rest usable, so the refusal can come from this path
        // alone.
        options.*c.field = c.path;
        options.frames = 5;
        EXPECT_EQ(Run(options), 2) << c.path;
        EXPECT_NE(_err.find(c.fragment), std::string::npos) << _err;
        EXPECT_EQ(Tree(_dir), before) << c.path << ": nothing runs and nothing is left behind";
    }
}

TEST_F(RunnerTest, MalformedScriptsAreRejectedNamingTheStep) {
    // These texts are valid JSON with a wrong shape; broken JSON is tried through the runner
    // further down. Steps are numbered from 0, so the bad second entry is reported as step 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"wait": 1})", "a list of steps"},
        {R"([{"frames": 1}, 5])", "step 1 5: expected an object"},
        {R"([{"jump": 1}])", "step 0 {\"jump\":1}: expected one action"},
        {R"([{"wait": 1, "frames": 2}])", "two actions"},
        {R"([{"wait": "long"}])", "\"wait\" expects a number of seconds"},
        {R"([{"wait": -1}])", "\"wait\" expects a number of seconds"},
        {R"([{"frames": 1.5}])", "\"frames\" expects a whole number"},
        {R"([{"axis": [1]}])", "\"axis\" expects [horizontal, vertical]"},
        {R"([{"axis": [2, 0]}])", "from -1 to 1"},
        {R"([{"axis": [1, 0], "for": "ever"}])", "\"for\" expects a number"},
        {R"([{"axis": [1, 0], "timeout": 1}])", "unknown key \"timeout\" for a \"axis\" step"},
        {R"([{"key": "Hyperspace"}])", "unknown key \"Hyperspace\""},
        {R"([{"key": 3}])", "\"key\" expects a key name"},
        {R"([{"tap": ""}])", "\"tap\" expects the name"},
        {R"([{"click": [10]}])", "\"click\" expects [x, y], screen pixels from the bottom-left corner"},
        {R"([{"click": [-1, 5]}])", "\"click\" expects [x, y]"},
        {R"([{"console": 1}])", "\"console\" expects a console command line"},
        {R"([{"until": "scene"}])", "\"until\" expects \"<field path><op><value>\""},
        {R"([{"until": "=Level"}])", "\"until\" expects"},
        {R"([{"until": "scene=A", "timeout": -2}])", "\"timeout\" expects a number"},
        {R"([{"dump": true}])", "\"dump\" expects a file name"},
        {R"([{"screenshot": ""}])", "\"screenshot\" expects a PNG file name"},
        {R"([{"quit": 300}])", "\"quit\" expects a whole number from 0 to 255"},
    };
    for (const auto& [json, fragment] : cases) {
        try {
            app::Script::Parse(nlohmann::json::parse(json));
            // Reached when parsing throws nothing. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << json << " was accepted";
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }

    // Through the runner: nothing runs, not even the first frame.
    EXPECT_EQ(RunScript(R"([{"frames": 10}, {"wait": "x"}])"), 2);
    EXPECT_NE(_err.find("script.json: step 1 {\"wait\":\"x\"}"), std::string::npos) << _err;
    EXPECT_FALSE(fs::exists(Path("state.json")));
    EXPECT_EQ(RunScript("[{\"frames\": 1},"), 2);
    EXPECT_NE(_err.find("not valid JSON"), std::string::npos) << _err;
}

TEST_F(RunnerTest, StepsDriveAxesKeysFramesDumpsAndQuit) {
    // The path is spliced into the JSON between raw string pieces, so it must not hold characters
    // that JSON would need escaped.
    const std::string mid = Path("mid.json");
    const int status = RunScript(R"([{"axis": [1, 0], "for": 0.5}, {"key": "Backquote"}, {"frames": 2},
                                      {"dump": ")" +
                                 mid + R"("}, {"wait": 0.25}, {"quit": 4}, {"frames": 100}])");
    EXPECT_EQ(status, 4) << _err;
    const auto middle = Dump("mid.json");
    // Half a second of axis is 30 frames, the key step takes 1 and the frames step 2, so the dump
    // is written at frame 33.
    EXPECT_EQ(middle["frame"], 30 + 1 + 2);
    EXPECT_EQ(Object(middle, "Mover")["position"],
              nlohmann::json::parse("[1.0, 0.0, 0.0]"));  // 2 units/s for 0.5 s
    EXPECT_EQ(middle["test"]["backquoteDowns"], 1);
    const auto last = Dump();
    // A wait of 0.25 s adds 15 frames, giving 48. The quit step ends the run there with its own
    // status, so the last 100 frames are not played.
    EXPECT_EQ(last["frame"], 33 + 15);
    EXPECT_EQ(Object(last, "Mover")["position"],
              middle["objects"][0]["position"]);  // the axis came back to rest
}

TEST_F(RunnerTest, HeadlessRunEndsWithItsScriptOrAtTheFrameLimit) {
    EXPECT_EQ(RunScript(R"([{"frames": 5}])"), 0) << _err;
    EXPECT_EQ(Dump()["frame"], 5);

    // The limit of 3 falls inside a step of 10 frames. The status stays 0, and the message names
    // the step that was cut short.
    app::AppOptions options = Options();
    options.frames = 3;
    options.scriptFile = Script(R"([{"frames": 10}])");
    EXPECT_EQ(Run(options), 0);
    EXPECT_EQ(Dump()["frame"], 3);
    EXPECT_NE(_err.find("--frames 3 ended the run during script step 0"), std::string::npos) << _err;

    // With no script and a limit of zero the dump shows the scene as loaded, before a frame has
    // run.
    options.scriptFile.clear();
    options.frames = 0;
    EXPECT_EQ(Run(options), 0);
    EXPECT_EQ(Dump()["frame"], 0);
    EXPECT_EQ(Dump()["scene"], "Start");
}

TEST_F(RunnerTest, UntilWaitsForTheStateAndTimesOutWithStatusThree) {
    // An axis step without "for" stays held while later steps run. At 2 units/s the mover gains
    // 1/30 of a unit per frame and reaches 0.5 after 15 frames, well inside the timeout.
    EXPECT_EQ(RunScript(R"([{"axis": [1, 0]}, {"until": "objects.0.position.0>=0.5", "timeout": 2}])"), 0)
        << _err;
    EXPECT_EQ(Dump()["frame"], 15);

    EXPECT_EQ(RunScript(R"([{"frames": 1}, {"until": "scene=Second", "timeout": 0.5}, {"quit": 0}])"), 3);
    // The step is quoted with "timeout" before "until" although the script has them the other way
    // round, because nlohmann::json keeps object keys sorted.
    EXPECT_NE(_err.find("step 1 {\"timeout\":0.5,\"until\":\"scene=Second\"}"), std::string::npos) << _err;
    EXPECT_NE(_err.find("within 0.5 s (scene is \"Start\")"), std::string::npos) << _err;
    // One frame for the first step and 30 for the 0.5 s timeout; the dump is written although the
    // run failed.
    EXPECT_EQ(Dump()["frame"], 1 + 30);

    // A path absent from the state counts as not yet true, so it ends as a timeout with status 3,
    // and the message tells it apart from a wrong value.
    EXPECT_EQ(RunScript(R"([{"until": "level.enemies=0", "timeout": 0.1}])"), 3);
    EXPECT_NE(_err.find("level.enemies is missing"), std::string::npos) << _err;
}

TEST_F(RunnerTest, TapAndConsoleStepsNeedTheirHooks) {
    EXPECT_EQ(RunScript(R"([{"frames": 2}, {"tap": "PlayButton"}])"), 1);
    EXPECT_NE(_err.find("step 1 {\"tap\":\"PlayButton\"}: no tap handler is registered"), std::string::npos)
        << _err;

    std::vector<std::string> tapped;
    // The handler answers with an empty string for success and with the error text otherwise. That
    // text must appear in the runner's message after the step.
    engine::ScriptActions::SetTapHandler([&](const std::string& name) {
        tapped.push_back(name);
        return name == "PlayButton" ? std::string() : "no active button named \"" + name + "\"";
    });
    EXPECT_EQ(RunScript(R"([{"tap": "PlayButton"}, {"tap": "Ghost"}])"), 1);
    EXPECT_EQ(tapped, (std::vector<std::string>{"PlayButton", "Ghost"}));
    EXPECT_NE(_err.find("step 1 {\"tap\":\"Ghost\"}: no active button named \"Ghost\""), std::string::npos)
        << _err;
    EXPECT_EQ(Dump()["frame"], 2);  // a tap lasts two frames

    // The second console step carries an argument but reaches the same command, hence two calls.
    // The frames step still finishes after "pause", since it counts frames and not game time.
    EXPECT_EQ(
        RunScript(
            R"([{"console": "count"}, {"console": "count twice"}, {"console": "pause"}, {"frames": 1}])"),
        0)
        << _err;
    EXPECT_EQ(g_consoleCalls, 2);
    EXPECT_EQ(Dump()["paused"], true);
    EXPECT_EQ(RunScript(R"([{"console": "abi 0-1"}])"), 1);
    EXPECT_NE(_err.find("step 0 {\"console\":\"abi 0-1\"}: no console command \"abi\" is registered"),
              std::string::npos)
        << _err;
}

TEST_F(RunnerTest, TheDumpHasFixedKeysAndEveryObject) {
    EXPECT_EQ(RunScript(R"([{"frames": 6}])"), 0) << _err;
    const auto dump = Dump();
    std::vector<std::string> keys;
    // Parsed a second time as ordered_json, which keeps the keys in file order; the plain type
    // would sort them and hide a change of order.
    const auto ordered = nlohmann::ordered_json::parse(*engine::ReadFile(Path("state.json")));
    for (const auto& [key, value] : ordered.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "unscaledTime", "scene", "paused", "log",
                                              "objects", "test"}));
    // Six frames of 1/60 s make 0.1 s, and at normal speed both clocks agree.
    EXPECT_EQ(dump["time"], 0.1);
    EXPECT_EQ(dump["unscaledTime"], 0.1);
    EXPECT_EQ(dump["paused"], false);
    EXPECT_EQ(dump["log"], nlohmann::json::parse(R"({"info": 0, "warning": 0, "error": 0, "exception": 0})"));
    // Inactive objects count as well: "Hidden" is one of the three. A fatal check, so the lookup
    // below is skipped if the list is wrong.
    ASSERT_EQ(dump["objects"].size(), 3u);
    // Compares the whole object, so an extra key would fail as surely as a wrong value.
    EXPECT_EQ(Object(dump, "Hidden"),
              nlohmann::json::parse(R"({"name": "Hidden", "position": [1.5, 0.0, -2.25],
                                                               "active": false})"));
}

TEST_F(RunnerTest, ScreenshotsAreWrittenHeadlessByStepsAndAtExit) {
    app::AppOptions options = Options();
    // An unusual size, so an image written at the default 540 by 960 would be noticed.
    options.windowWidth = 90;
    options.windowHeight = 160;
    options.screenshotFile = Path("at-exit/exit.png");  // missing folders are made
    options.scriptFile = Script(R"([{"frames": 2}, {"screenshot": ")" + Path("shots/step.png") + R"("}])");
    EXPECT_EQ(Run(options), 0) << _err;
    for (const std::string file : {"at-exit/exit.png", "shots/step.png"}) {
        SDL_Surface* shot = IMG_Load(Path(file).c_str());
        // Ends the test before a null surface is read; a loaded surface belongs to the caller and
        // is freed at the end of the loop body.
        ASSERT_NE(shot, nullptr) << file << ": " << IMG_GetError();
        EXPECT_EQ(shot->w, 90);
        EXPECT_EQ(shot->h, 160);
        SDL_FreeSurface(shot);
    }
}

TEST_F(RunnerTest, TwoRunsWithTheSameSeedWriteTheSameBytes) {
    // Runs differ in nothing but the seed and the name of the dump file. The axis step and the
    // frames after it give random moves many frames in which to drift apart.
    auto runWithSeed = [&](uint64_t seed, const std::string& file) {
        app::AppOptions options = Options();
        options.seed = seed;
        options.dumpStateFile = Path(file);
        options.scriptFile = Script(R"([{"axis": [0.3, -0.7], "for": 0.7}, {"frames": 33}])");
        EXPECT_EQ(Run(options), 0) << _err;
        return *engine::ReadFile(Path(file));
    };
    const std::string first = runWithSeed(42, "a.json");
    const std::string second = runWithSeed(42, "b.json");
    const std::string other = runWithSeed(43, "c.json");
    // Compares the raw text, which also covers key order and the way numbers are written.
    EXPECT_EQ(first, second);
    // Without this check a run that ignored its seed would pass the comparison above.
    EXPECT_NE(first, other);
}

TEST_F(RunnerTest, MissingScenesAndBrokenContentEndTheRunNamingThem) {
    struct Case {
        std::string scene;
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {"Nowhere", {"cannot load the scene \"Nowhere\"", "Nowhere.json"}},
        {"BadJson", {"cannot load the scene \"BadJson\"", "BadJson.json", "valid JSON"}},
        {"BadField", {"BadField.json", "/objects/0/components/0/speed"}},
        // The broken scene is loaded by a component at the end of the third frame.
        {"SwitchToBroken", {"content error", "BadField.json", "(frame 3)"}},
    };
    for (const Case& c : cases) {
        app::AppOptions options = Options();
        options.scene = c.scene;
        // A cap for the case where the expected failure does not come: the run then ends by itself
        // and the status check reports it.
        options.frames = 100;
        EXPECT_EQ(Run(options), 1) << c.scene;
        for (const auto& fragment : c.fragments) EXPECT_NE(_err.find(fragment), std::string::npos) << _err;
    }
}

TEST_F(RunnerTest, AutoplayIsAcceptedAndUsesTheRegisteredBot) {
    app::AppOptions options = Options();
    options.autoplay = true;
    options.frames = 2;
    // Without a handler the flag gives a message but no failure, and the run goes on to its frame
    // limit.
    EXPECT_EQ(Run(options), 0);
    EXPECT_NE(_err.find("--autoplay: not available yet"), std::string::npos) << _err;

    int started = 0;
    // The handler is called once for a run of two frames, not once per frame, and the axis it sets
    // stays held.
    engine::ScriptActions::SetAutoplayHandler([&] {
        ++started;
        Input::SetScriptedAxis(0.0f, 1.0f);
    });
    EXPECT_EQ(Run(options), 0);
    // The handler refers to the local variable started, so it is removed while that variable still
    // exists.
    engine::ScriptActions::SetAutoplayHandler(nullptr);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(_err.empty()) << _err;
    // The scripted axis is vertical, which moves the object along z, the third number of its
    // position.
    EXPECT_GT(Object(Dump(), "Mover")["position"][2].get<double>(), 0.0);
}

}  // namespace
