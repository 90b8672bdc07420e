#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/FileUtil.h"
#include "progression/SaveDataSerializer.h"
#include "progression/SaveManager.h"

namespace {

namespace fs = std::filesystem;
using Hollowmere::SaveSystem::SaveManager;
using Hollowmere::SaveSystem::V1::SaveData;
using Hollowmere::SaveSystem::V1::SaveDataSerializer;

constexpr int kKills = 300;
constexpr int kMaxLifeMicroseconds = 12000;

// Profile number k: its coins say k and its abilities list has a length that follows from k, so a
// file mixing two profiles, or cut short, does not pass for either.
void MakeProfile(SaveData& data, int k) {
    data.Player.Wallet.Coins = k;
    data.Player.Leveling.Abilities.assign(static_cast<size_t>(k % 37), "Ability" + std::to_string(k));
}

// Saves profiles base+1, base+2, ... until killed, announcing each number before its write.
[[noreturn]] void SaveForever(int announce, int base) {
    SaveManager manager;
    SaveData data;
    for (int k = base + 1;; ++k) {
        MakeProfile(data, k);
        if (::write(announce, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) ::_exit(1);
        manager.Write(data);
    }
}

// The last number announced through the pipe, or `fallback` when none was.
int LastAnnounced(int pipe, int fallback) {
    int value = 0;
    int last = fallback;
    while (::read(pipe, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    return last;
}

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() / ("hollowmere-crash-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        SaveManager::PATH = (_folder / "Save.json").string();
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder;
};

TEST_F(SaveCrashTest, AKilledWriterLeavesTheOldOrTheNewProfileWhole) {
    SaveData first;
    MakeProfile(first, 0);
    ASSERT_TRUE(SaveManager().Write(first));

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> lifetime(0, kMaxLifeMicroseconds);
    int stored = 0;
    int killsAfterAWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(pipe[1], stored);
        }
        ::close(pipe[1]);
        // The clock starts once the writer runs, so a slow start on a busy machine does not turn
        // every kill into one before the first write.
        int first = stored;
        ASSERT_EQ(::read(pipe[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(lifetime(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
        ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
        const int announced = LastAnnounced(pipe[0], first);
        ::close(pipe[0]);

        SCOPED_TRACE("kill " + std::to_string(kill) + ", profile " + std::to_string(announced) +
                     " announced");
        const auto text = engine::ReadFile(SaveManager::PATH);
        ASSERT_TRUE(text) << "no save file";
        const auto document = nlohmann::ordered_json::parse(*text, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << "not JSON: " << *text;
        SaveData read = SaveDataSerializer::FromJson(document);
        const int coins = read.Player.Wallet.Coins;
        // The one in flight or the one before it.
        ASSERT_TRUE(coins == announced || coins == std::max(announced - 1, stored)) << coins;
        SaveData expected;
        MakeProfile(expected, coins);
        ASSERT_EQ(read.Player.Leveling.Abilities, expected.Player.Leveling.Abilities);
        if (coins > stored) ++killsAfterAWrite;
        stored = coins;
    }
    // Many kills must land after whole writes, or the test proves nothing; the share depends on the
    // disk and the machine's load, so the bound is loose.
    EXPECT_GT(killsAfterAWrite, kKills / 5);
}

}  // namespace
