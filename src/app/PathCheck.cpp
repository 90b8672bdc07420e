/*
 * Finds out whether a path can be written by trying it, and returns the reason when it cannot.
 * DataFolder creates its folder at once, while OutputFile creates no folders and tests the nearest
 * existing one. Both end in WriteRefusal, which makes and removes a temporary file.
 */
#include "app/PathCheck.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// Creating a file is the only sure test: permission bits say nothing for root or read-only mounts.
std::string WriteRefusal(const fs::path& folder) {
    std::string probe = (folder / ".write-check-XXXXXX").string();
    // mkstemp replaces the X's in place, so probe then holds the real name that unlink needs.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

std::string PathCheck::DataFolder(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) return "is a file, not a folder";
    // create_directories also returns false when it made nothing new, so only a set error counts
    // as failure.
    if (!fs::exists(status) && !fs::create_directories(folder, error) && error)
        return "cannot make the folder: " + error.message();
    if (const std::string refusal = WriteRefusal(folder); !refusal.empty())
        return "cannot write in the folder: " + refusal;
    return "";
}

std::string PathCheck::OutputFile(const std::string& file, bool makesFolders) {
    // A bare "dump.json" has an empty parent, on which the loop below could climb forever; an
    // absolute path ends at the root.
    const fs::path path = fs::absolute(fs::path(file));
    std::error_code error;
    if (fs::is_directory(path, error)) return "is a folder, not a file";
    fs::path folder = path.parent_path();
    while (!fs::exists(folder, error)) {
        if (!makesFolders) return "the folder " + Quoted(folder) + " does not exist";
        folder = folder.parent_path();
    }
    if (!fs::is_directory(folder, error)) return Quoted(folder) + " is a file, not a folder";
    if (const std::string refusal = WriteRefusal(folder); !refusal.empty())
        return "cannot write in the folder " + Quoted(folder) + ": " + refusal;
    return "";
}

}  // namespace app
