#pragma once

#include <string>

namespace engine {

// The preferences store: small typed values by key, kept in "prefs.json" in the data folder.
// Values are written to disk by Save() and when the engine shuts down.
class Prefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
