#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine::testing {

// Boots a headless engine per test with a fresh data folder and a fixed seed. Content comes
// from tests/fixtures/<name> (or the real content/ when contentDir() returns "").
class EngineFixture : public ::testing::Test {
public:
    static std::string FixturePath(const std::string& name);
    static std::string RealContentDir();

protected:
    void SetUp() override;
    void TearDown() override;

    // Override to point the engine at other content. Default: tests/fixtures/basic.
    virtual std::string contentDir() const;

    void Frames(int count) { _engine->RunFrames(count); }
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds);
    // Ends the engine and starts a new one on the same data folder (a restart of the game).
    void Restart();

    Engine& engine() { return *_engine; }
    const std::string& dataDir() const { return _dataDir; }
    LogCapture& log() { return *_log; }

private:
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<Engine> _engine;
    std::string _dataDir;
};

}  // namespace engine::testing
