#pragma once

#include <optional>
#include <string>

namespace engine {

// Writes to a temporary file in the same folder, flushes it to disk and renames it over `path`,
// so a crash leaves either the old file or the new one, never half of one.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
std::optional<std::string> ReadFile(const std::string& path);
// Moves a damaged file aside as "<path>.corrupt-<unix time>" and returns the new name ("" on failure).
std::string SetFileAside(const std::string& path);

}  // namespace engine
