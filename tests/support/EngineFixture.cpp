/*
 * Starts a headless engine for a test on its own temporary data folder and takes both down
 * afterwards. SetUp builds the config from the overridable contentDir(), and the time helpers then
 * step that engine by whole frames. Restart swaps the engine but keeps the log capture and the
 * folder.
 */
#include "EngineFixture.h"

#include <atomic>
#include <unistd.h>

namespace engine::testing {
namespace fs = std::filesystem;

std::string EngineFixture::FixturePath(const std::string& name) {
    return std::string(HOLLOWMERE_TEST_FIXTURES) + "/" + name;
}

std::string EngineFixture::RealContentDir() { return std::string(HOLLOWMERE_CONTENT_DIR); }

std::string EngineFixture::contentDir() const { return FixturePath("basic"); }

void EngineFixture::SetUp() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _dataDir = (fs::temp_directory_path() / ("hollowmere-test-" + std::to_string(getpid()) + "-" +
                                             std::to_string(counter++) + "-" + info->name()))
                   .string();
    fs::remove_all(_dataDir);
    fs::create_directories(_dataDir);
    _log = std::make_unique<LogCapture>();
    Debug::SetQuiet(true);
    EngineConfig config;
    config.headless = true;
    config.seed = 12345;
    config.dataDir = _dataDir;
    config.contentDir = contentDir();
    _engine = std::make_unique<Engine>(config);
}

void EngineFixture::TearDown() {
    _engine.reset();
    _log.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed delete from throwing out of the teardown.
    fs::remove_all(_dataDir, ignored);
}

void EngineFixture::Seconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s at 1/60 s gives 15.
    int frames = static_cast<int>(seconds / Engine::kHeadlessFrameTime + 0.5f);
    Frames(frames);
}

void EngineFixture::Restart() {
    // Copied first, because the engine that holds it is destroyed next.
    EngineConfig config = _engine->config();
    _engine.reset();
    _engine = std::make_unique<Engine>(config);
}

}  // namespace engine::testing
