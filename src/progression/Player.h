#pragma once

#include <memory>
#include <string>

#include "flow/Singleton.h"
#include "platform/core/Event.h"

class LevelingService;

namespace Equipment {
struct EquipmentData;
}

namespace Hollowmere {

class ProgressDataManager;
class WalletDataManager;

// The profile of the one person playing: reads the save file at start-up, hands each part of it to
// its manager and writes the whole file once in the frame after any manager has marked a change.
class Player : public Singleton<Player> {
public:
    static constexpr const char* DEFAULT_PLAYER_NAME = "Guest";

    // Start-up entry point, before the first scene loads.
    static void Init();
    // Only marks the profile; the write happens in the profile's next per-frame pass.
    static void Save();

    // Null before Init.
    static WalletDataManager* Wallet();
    static ProgressDataManager* Progress();
    static LevelingService* Leveling();
    // The stored equipment record, kept and written back as read. The equipment manager over it
    // (Player::Equipment()) is built here in Init once it exists.
    static ::Equipment::EquipmentData* EquipmentRecord();

    // Not stored: every start begins as the default name.
    static const std::string& Name();
    static void Name(const std::string& name);
    static void HandleNameLoaded(const std::string& name) { Name(name); }
    static inline engine::Event<> OnNameChanged;

    // Seconds since 1970-01-01 UTC of the last write that reached the disk.
    static int LastSaveTime();
    // Writes of the save file that reached the disk this run.
    static int SaveWrites();

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static void WritePending();
};

}  // namespace Hollowmere
