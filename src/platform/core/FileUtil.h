#pragma once

#include <optional>
#include <string>

namespace engine {

// Writes to a temporary file in the same folder, flushes it to disk, renames it over `path` and
// flushes the folder, so a crash or power loss leaves either the old file or the new one.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
std::optional<std::string> ReadFile(const std::string& path);
// Moves a damaged file aside as "<path>.corrupt-<unix time>" ("-2", "-3"... when that name is taken;
// an earlier file set aside is never replaced) and returns the new name ("" on failure).
std::string SetFileAside(const std::string& path);
// Flushes the folder holding `path` to disk, so a rename or creation in it survives a power loss.
bool SyncParentFolder(const std::string& path, std::string* error = nullptr);

}  // namespace engine
