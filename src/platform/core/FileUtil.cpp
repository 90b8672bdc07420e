/*
 * Reads and replaces whole files through POSIX calls, ordering disk flushes so that changes
 * survive a crash. Writing goes through a sibling ".tmp" file that takes the real name only once
 * its contents are flushed; the folder is flushed last. Failures come back as return values, with
 * the errno text where the caller passes an error string.
 */
#include "platform/core/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr int kMaxAsideNames = 1000;
}

bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error) {
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    size_t written = 0;
    // write may accept fewer bytes than asked: if 4 of 10 are taken, the next turn sends 6 from
    // offset 4. EINTR means a signal interrupted the call, so it is simply repeated.
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        if (error) *error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new contents are already in place here, so false from this step means only that the
    // rename may not survive a power loss.
    return SyncParentFolder(path, error);
}

bool SyncParentFolder(const std::string& path, std::string* error) {
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "save.dat" has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced && error) *error = std::strerror(errno);
    ::close(fd);
    return synced;
}

// An empty file gives an empty string; nullopt means the file could not be opened.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string SetFileAside(const std::string& path) {
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string stem = path + ".corrupt-" + std::to_string(seconds);
    // Attempt 1 uses the plain stem, attempt 2 adds "-2", and the last, 999, adds "-999".
    for (int attempt = 1; attempt < kMaxAsideNames; ++attempt) {
        std::string aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        // A hard link fails instead of replacing a name that is taken, unlike rename.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) return "";
            SyncParentFolder(path);
            return aside;
        }
        if (errno == EEXIST) continue;
        // Folders and file systems without hard links: a checked rename.
        std::error_code error;
        if (fs::exists(aside, error)) continue;
        fs::rename(path, aside, error);
        return error ? "" : aside;
    }
    return "";
}

}  // namespace engine
