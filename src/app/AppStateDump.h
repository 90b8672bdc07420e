#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

// The state dump of --dump-state and the script's dump and until steps: one JSON object with the
// engine's keys, then whatever the registered writers (engine::StateDump) add. Top-level keys come
// in their fixed order, and every number is rounded to 4 decimals, so two runs with the same seed
// write the same bytes.
class AppStateDump {
public:
    static nlohmann::ordered_json Build();
    // Pretty-printed, written atomically; false with `error` filled when the file cannot be written.
    static bool Write(const std::string& file, std::string* error = nullptr);
    static nlohmann::ordered_json Vector(float x, float y, float z);
};

}  // namespace app
