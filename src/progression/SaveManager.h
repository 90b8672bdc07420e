#pragma once

#include <string>

#include "progression/SaveData.h"

namespace Hollowmere::SaveSystem {

// Reads and writes the profile's save file. A file that is not a valid save is set aside, never
// overwritten; a write goes through a flushed temporary file, so a crash leaves the old or the new
// file whole.
class SaveManager {
public:
    static constexpr const char* FILE_NAME = "Save.json";
    // The data folder joined with the file name; set at every engine boot.
    static inline std::string PATH;

    // The stored profile, or the defaults (written at once) when there is no valid file.
    V1::SaveData Read();
    // Stamps the save time and rewrites the file; false (with the error logged once per run of
    // failures) when it could not be written, leaving the old file as it was.
    bool Write(V1::SaveData& data);
    // Writes that reached the disk since this manager was made.
    int WritesDone() const { return _writesDone; }

private:
    V1::SaveData StartFromDefaults();
    void SetInvalidFileAside(const std::string& reason);
    bool TryWrite(const V1::SaveData& data, std::string& error);

    bool _asidePending = false;  // a damaged file that could not be moved yet: it must not be overwritten
    bool _failing = false;
    int _writesDone = 0;
};

}  // namespace Hollowmere::SaveSystem
