/*
 * Collects engine counters, log counts and the living objects into one JSON object, lets the
 * registered writers add to it, then orders the top-level keys and rounds the floats. Ordering and
 * rounding come last so that they also cover what the writers add. Write saves the same object,
 * indented by two spaces.
 */
#include "app/AppStateDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileUtil.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Keys missing from this list still reach the dump, after these and in the order they were added.
constexpr const char* kKeyOrder[] = {"frame",   "time",        "unscaledTime", "scene", "paused", "screen",
                                     "popup",   "episode",     "levelNum",     "level", "player", "enemies",
                                     "pickups", "projectiles", "wallet",       "log",   "objects"};

double Round(double value) {
    // NaN and infinity pass through unrounded; the JSON library writes them as null.
    if (!std::isfinite(value)) return value;
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
}

// Recurses through arrays and objects and changes floats only, so integer counts stay integers. A
// float 0.1f, widened to 0.10000000149, becomes 0.1.
void RoundNumbers(Json& value) {
    if (value.is_number_float()) {
        value = Round(value.get<double>());
    } else if (value.is_structured()) {
        for (auto& item : value) RoundNumbers(item);
    }
}

Json InFixedOrder(Json& root) {
    Json ordered = Json::object();
    for (const char* key : kKeyOrder) {
        auto found = root.find(key);
        if (found != root.end()) ordered[key] = std::move(*found);
    }
    // Values moved out above leave their keys behind in root, so contains() keeps those emptied
    // values from overwriting the real ones.
    for (auto& [key, value] : root.items()) {
        if (!ordered.contains(key)) ordered[key] = std::move(value);
    }
    return ordered;
}

}  // namespace

Json AppStateDump::Vector(float x, float y, float z) {
    return Json::array({x, y, z});
}

Json AppStateDump::Build() {
    using engine::Time;
    Json root = Json::object();
    root["frame"] = Time::frameCount;
    root["time"] = Time::timeAsDouble;
    root["unscaledTime"] = Time::unscaledTimeAsDouble;
    root["scene"] = engine::Engine::Current().activeScene()->name;
    root["paused"] = Time::timeScale == 0.0f;
    root["log"] = {{"info", engine::Debug::Count(engine::LogLevel::Info)},
                   {"warning", engine::Debug::Count(engine::LogLevel::Warning)},
                   {"error", engine::Debug::Count(engine::LogLevel::Error)},
                   {"exception", engine::Debug::Count(engine::LogLevel::Exception)}};
    Json objects = Json::array();
    for (const auto& object : engine::Engine::Current().objects()) {
        // Empty entries and objects no longer alive are left out; inactive ones stay, marked by
        // "active".
        if (!object || !object->IsAlive()) continue;
        const engine::Vector3 position = object->transform()->position();
        objects.push_back({{"name", object->name()},
                           {"position", Vector(position.x, position.y, position.z)},
                           {"active", object->activeInHierarchy()}});
    }
    root["objects"] = std::move(objects);
    for (const auto& writer : engine::StateDump::Writers()) writer(root);
    Json ordered = InFixedOrder(root);
    RoundNumbers(ordered);
    return ordered;
}

bool AppStateDump::Write(const std::string& file, std::string* error) {
    return engine::WriteFileAtomic(file, Build().dump(2) + "\n", error);
}

}  // namespace app
