/*
 * Loads the save file at start-up and rewrites it on request. Read checks the file in stages:
 * presence, readable text, a JSON object, a version, then the layout. A file that fails a stage
 * after the first is set aside before the defaults are written in its place. If it cannot be
 * moved, _asidePending makes later writes retry the move before touching the path.
 */
#include "progression/SaveManager.h"

#include <filesystem>

#include "flow/TimeController.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileUtil.h"
#include "progression/SaveDataSerializer.h"

namespace Hollowmere::SaveSystem {
namespace {

namespace fs = std::filesystem;

// Registers the callback during static initialization; PATH is filled only when the engine runs
// it, so Read and Write must come later.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset([] {
        SaveManager::PATH =
            (fs::path(engine::Application::persistentDataPath()) / SaveManager::FILE_NAME).string();
    });
    return true;
}();

}  // namespace

V1::SaveData SaveManager::Read() {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present.
    if (!fs::exists(fs::symlink_status(PATH, error))) return StartFromDefaults();

    std::optional<std::string> text = engine::ReadFile(PATH);
    if (!text) {
        SetInvalidFileAside("it could not be read");
        return StartFromDefaults();
    }
    // With exceptions turned off, bad text gives a discarded value, which is tested next.
    auto document = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        SetInvalidFileAside("it is not a JSON object");
        return StartFromDefaults();
    }
    auto version = document.find("saveVersion");
    if (version == document.end() || !version->is_number_integer()) {
        SetInvalidFileAside("it has no whole-number \"saveVersion\"");
        return StartFromDefaults();
    }
    // Only logged: every version is read with the one layout.
    engine::Debug::Log("Save version: " + std::to_string(version->get<int64_t>()));
    try {
        // A version beyond 32 bits passes the check above but is refused here and handled as a
        // format failure.
        return V1::SaveDataSerializer::FromJson(document);
    } catch (const V1::SaveFormatError& failure) {
        SetInvalidFileAside(failure.what());
        return StartFromDefaults();
    }
}

V1::SaveData SaveManager::StartFromDefaults() {
    V1::SaveData data;
    // The result is ignored: the game runs on the defaults even when they could not be stored.
    Write(data);
    return data;
}

void SaveManager::SetInvalidFileAside(const std::string& reason) {
    const std::string aside = engine::SetFileAside(PATH);
    // An empty name means the move failed.
    _asidePending = aside.empty();
    engine::Debug::LogError("Save file " + PATH + " is not a valid save (" + reason + "); " +
                            (aside.empty() ? std::string("it could not be moved aside and is left untouched")
                                           : "it was kept as " + aside) +
                            "; the profile starts from defaults");
}

bool SaveManager::Write(V1::SaveData& data) {
    const int previousSaveTime = data.Player.SaveTime;
    // Stamped before serializing, so that the file contains its own save time.
    data.Player.SaveTime = TimeController::GetCurrentTimestamp();
    std::string error;
    if (!TryWrite(data, error)) {
        // The last save time stays the time of the last write that reached the disk.
        data.Player.SaveTime = previousSaveTime;
        // Three failures in a row log one error; the next success clears the flag.
        if (!_failing)
            engine::Debug::LogError("Save file " + PATH + " could not be written (" + error +
                                    "); the profile is kept and saved again on its next change");
        _failing = true;
        return false;
    }
    if (_failing) engine::Debug::Log("Save file " + PATH + " written again");
    _failing = false;
    ++_writesDone;
    return true;
}

bool SaveManager::TryWrite(const V1::SaveData& data, std::string& error) {
    std::error_code missing;
    // If the invalid file has since disappeared, nothing is left to protect and writing may go on.
    if (_asidePending && !fs::exists(fs::symlink_status(PATH, missing))) _asidePending = false;
    if (_asidePending) {
        const std::string aside = engine::SetFileAside(PATH);
        if (aside.empty()) {
            error = "the invalid save in its place could not be moved aside";
            return false;
        }
        _asidePending = false;
        engine::Debug::Log("The invalid save file was kept as " + aside);
    }
    return engine::WriteFileAtomic(PATH, V1::SaveDataSerializer::ToText(data), &error);
}

}  // namespace Hollowmere::SaveSystem
