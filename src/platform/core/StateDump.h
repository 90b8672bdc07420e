#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

// The state dump written by --dump-state and the script's dump steps: one JSON object with fixed
// keys. The engine writes its own keys; game subsystems add theirs through registered writers,
// which run in registration order on the finished engine part of the object.
class StateDump {
public:
    using Writer = std::function<void(nlohmann::ordered_json& root)>;
    static void AddWriter(Writer writer);
    static const std::vector<Writer>& Writers();
};

}  // namespace engine
