#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "progression/SaveData.h"

namespace Hollowmere::SaveSystem::V1 {

// A stored value of the wrong kind: names the JSON pointer and what was expected there.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save file's JSON: keys and their order as stored, compact, absent lists as null.
class SaveDataSerializer {
public:
    static nlohmann::ordered_json ToJson(const SaveData& data);
    static std::string ToText(const SaveData& data) { return ToJson(data).dump(); }

    // Starts from the defaults and overwrites what the document holds; unknown keys are ignored.
    // Throws SaveFormatError when the document is not an object or a known key holds another kind.
    static SaveData FromJson(const nlohmann::ordered_json& document);
};

}  // namespace Hollowmere::SaveSystem::V1
