/*
 * Sends log lines to stderr through spdlog while counting them by level and copying them into live
 * captures. The Log calls end in Write, which does this under one mutex. Captures register
 * themselves by address on construction and leave on destruction, so Write never meets a capture
 * that is gone.
 */
#include "platform/core/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace engine {
namespace {

// Function-local statics are built on first use, so logging from another file's static initialiser
// works.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// One slot for each LogLevel value, indexed by casting the level; a new level needs a larger
// array.
std::array<int, 4>& Counts() {
    static std::array<int, 4> counts{};
    return counts;
}

bool& Quiet() {
    static bool quiet = false;
    return quiet;
}

spdlog::logger& Logger() {
    // The lambda runs once, on the first line printed, and the static pointer keeps the logger
    // afterwards.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("engine", sink);
        made->set_pattern("[%l] %v");
        return made;
    }();
    return *logger;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    // The mutex is not recursive, so nothing called below may log again.
    std::lock_guard lock(LogMutex());
    Counts()[static_cast<int>(level)]++;
    // Each capture gets its own copy of the text, since the view may not outlive this call.
    for (LogCapture* capture : Captures()) capture->_entries.push_back({level, std::string(message)});
    // Checked after counting and capturing, so quiet mode skips just the printing.
    if (Quiet()) return;
    switch (level) {
        // The message goes in as an argument, not as the format, so braces in it are printed as
        // they are.
        case LogLevel::Info: Logger().info("{}", message); break;
        case LogLevel::Warning: Logger().warn("{}", message); break;
        case LogLevel::Error: Logger().error("{}", message); break;
        case LogLevel::Exception: Logger().critical("{}", message); break;
    }
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }
void Debug::LogException(const std::exception& exception) { Write(LogLevel::Exception, exception.what()); }
void Debug::LogException(std::string_view message) { Write(LogLevel::Exception, message); }

int Debug::Count(LogLevel level) {
    std::lock_guard lock(LogMutex());
    return Counts()[static_cast<int>(level)];
}

void Debug::ResetCounts() {
    std::lock_guard lock(LogMutex());
    Counts() = {};
}

void Debug::SetQuiet(bool quiet) { Quiet() = quiet; }

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    // Removes by address, so captures may end in a different order than they began.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

int LogCapture::CountOf(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
