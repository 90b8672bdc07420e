#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/EngineModule.h"

namespace engine {

// Backing store of Prefs for one engine run: read once on first use, written atomically.
class PrefsStore : public EngineModule {
public:
    PrefsStore();
    ~PrefsStore() override;
    void Shutdown() override;

    nlohmann::json& values() { return _values; }
    void MarkDirty() { _dirty = true; }
    void Save();

private:
    void Load();

    std::string _path;
    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
};

}  // namespace engine
