/*
 * Gives typed access to one JSON object held by the engine's PrefsStore module, which is looked up
 * again on each call. Setters and deletes change that object in memory and mark it dirty; it
 * reaches the disk through Save, or when the store shuts down still dirty. Getters check the
 * stored type first, so a mismatch gives the caller's default instead of an exception.
 */
#include "platform/prefs/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {
namespace {
PrefsStore& Store() { return Engine::Current().Module<PrefsStore>(); }
}  // namespace

void Prefs::SetInt(const std::string& key, int value) {
    Store().values()[key] = value;
    Store().MarkDirty();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& values = Store().values();
    auto found = values.find(key);
    if (found == values.end() || !found->is_number_integer()) return defaultValue;
    return found->get<int>();
}

void Prefs::SetFloat(const std::string& key, float value) {
    // Stored as a double with a fraction marker so that a whole value still reads back as a float.
    Store().values()[key] = nlohmann::json{{"float", value}};
    Store().MarkDirty();
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto& values = Store().values();
    auto found = values.find(key);
    // The checks run in this order because [] on a non-const object would insert a missing "float"
    // as null. An integer stored by SetInt gives the default here.
    if (found == values.end() || !found->is_object() || !found->contains("float") || !(*found)["float"].is_number())
        return defaultValue;
    return (*found)["float"].get<float>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().values()[key] = value;
    Store().MarkDirty();
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& values = Store().values();
    auto found = values.find(key);
    if (found == values.end() || !found->is_string()) return defaultValue;
    return found->get<std::string>();
}

bool Prefs::HasKey(const std::string& key) { return Store().values().contains(key); }

void Prefs::DeleteKey(const std::string& key) {
    Store().values().erase(key);
    Store().MarkDirty();
}

void Prefs::DeleteAll() {
    // An empty object rather than null, since the store's Load accepts a file only when its values
    // are an object.
    Store().values() = nlohmann::json::object();
    Store().MarkDirty();
}

void Prefs::Save() { Store().Save(); }

}  // namespace engine
