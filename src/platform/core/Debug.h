#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The game's log, over spdlog. Every line is also counted by level (for the state dump) and
// kept by any active LogCapture (for tests).
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);
    static void LogException(std::string_view message);

    // Runs one hook or callback: an exception it throws is logged and the caller goes on, as a
    // player would want. False when it threw.
    template <typename F>
    static bool GuardedCall(F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& exception) {
            LogException(exception);
            return false;
        }
    }

    template <typename... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        Log(fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);
    static int Count(LogLevel level);
    static void ResetCounts();
    // Quiet mode keeps counting and capturing but prints nothing (benchmarks).
    static void SetQuiet(bool quiet);
};

// Collects every line logged while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int CountOf(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    friend class Debug;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
