#include "platform/prefs/PrefsStore.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FileUtil.h"
#include "platform/prefs/Prefs.h"

namespace engine {

PrefsStore::PrefsStore() : _path(Application::persistentDataPath() + "/" + Prefs::kFileName) { Load(); }

void PrefsStore::Load() {
    auto text = ReadFile(_path);
    if (!text) return;
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_object() && document.contains("values") && document["values"].is_object()) {
        _values = document["values"];
        return;
    }
    // A damaged file must not stop the game: keep it for inspection and start from defaults.
    std::string aside = SetFileAside(_path);
    Debug::LogError("Preferences file " + _path + " could not be read; it was moved to " +
                    (aside.empty() ? std::string("(could not be moved)") : aside) + " and defaults are used.");
}

void PrefsStore::Save() {
    nlohmann::json document = {{"version", 1}, {"values", _values}};
    std::string error;
    if (!WriteFileAtomic(_path, document.dump(2) + "\n", &error)) {
        Debug::LogError("Preferences could not be saved to " + _path + ": " + error);
        return;
    }
    _dirty = false;
}

// Values set by OnDestroy hooks during shutdown still reach the disk.
PrefsStore::~PrefsStore() {
    if (_dirty) Save();
}

void PrefsStore::Shutdown() {
    if (_dirty) Save();
}

}  // namespace engine
