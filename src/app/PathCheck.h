#pragma once

#include <string>

namespace app {

// Start-up checks of the folders and files a run writes, so that a bad path stops the run before
// its first frame instead of after a long run. Each answers "" when the path is usable, otherwise
// why not. Nothing is left behind: a write is tried with a temporary file removed at once.
class PathCheck {
public:
    // The data folder: made when missing; it must then be a folder that can be written in.
    static std::string DataFolder(const std::string& folder);
    // A file written at the end of the run. `makesFolders`: its writer makes missing folders, so
    // only the nearest existing one must be writable.
    static std::string OutputFile(const std::string& file, bool makesFolders);
};

}  // namespace app
