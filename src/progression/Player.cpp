#include "progression/Player.h"

#include "leveling/LevelingService.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "progression/ProgressDataManager.h"
#include "progression/SaveData.h"
#include "progression/SaveManager.h"
#include "progression/WalletDataManager.h"

namespace Hollowmere {
namespace {

// Class-wide: the managers hold references into the record tree, so both live until the next boot
// rather than with the profile's object, which the application's end destroys first.
struct Profile {
    std::unique_ptr<SaveSystem::SaveManager> saveManager;
    std::unique_ptr<SaveSystem::V1::SaveData> data;
    std::unique_ptr<WalletDataManager> wallet;
    std::unique_ptr<ProgressDataManager> progress;
    std::unique_ptr<LevelingService> leveling;
    std::string name = Player::DEFAULT_PLAYER_NAME;
    bool needSave = false;
};

Profile& ProfileState() {
    static Profile profile;
    return profile;
}

void DumpWallet(nlohmann::ordered_json& root) {
    if (WalletDataManager* wallet = Player::Wallet()) root["wallet"] = {{"coins", wallet->Coins()}};
}

const bool g_registered = [] {
    engine::Engine::RegisterStaticReset([] {
        ProfileState() = Profile{};
        Player::OnNameChanged.Clear();
    });
    engine::Engine::RegisterStartup(engine::StartupPhase::BeforeFirstScene, &Player::Init);
    engine::StateDump::AddWriter(&DumpWallet);
    return true;
}();

}  // namespace

void Player::Init() {
    Profile& profile = ProfileState();
    // Listeners hold on to the managers: they are never replaced within a run.
    if (profile.data) return;
    Instance();
    profile.saveManager = std::make_unique<SaveSystem::SaveManager>();
    profile.data = std::make_unique<SaveSystem::V1::SaveData>(profile.saveManager->Read());
    SaveSystem::V1::PlayerData& player = profile.data->Player;
    profile.wallet = std::make_unique<WalletDataManager>(player.Wallet);
    profile.progress = std::make_unique<ProgressDataManager>(player.Progress);
    profile.leveling = std::make_unique<LevelingService>(player.Leveling);
    // The equipment manager over player.Equipment joins here.
}

void Player::Save() {
    ProfileState().needSave = true;
}

WalletDataManager* Player::Wallet() {
    return ProfileState().wallet.get();
}
ProgressDataManager* Player::Progress() {
    return ProfileState().progress.get();
}
LevelingService* Player::Leveling() {
    return ProfileState().leveling.get();
}

::Equipment::EquipmentData* Player::EquipmentRecord() {
    Profile& profile = ProfileState();
    return profile.data ? &profile.data->Player.Equipment : nullptr;
}

const std::string& Player::Name() {
    return ProfileState().name;
}

void Player::Name(const std::string& name) {
    if (name == ProfileState().name) return;
    ProfileState().name = name;
    OnNameChanged.Raise();
}

int Player::LastSaveTime() {
    Profile& profile = ProfileState();
    return profile.data ? profile.data->Player.SaveTime : 0;
}

int Player::SaveWrites() {
    Profile& profile = ProfileState();
    return profile.saveManager ? profile.saveManager->WritesDone() : 0;
}

// Late in the frame, so that everything changed during the frame's updates goes out in one write.
void Player::LateUpdate() {
    WritePending();
}

// A change still waiting for its frame is not lost when the game goes to the background or quits.
void Player::OnApplicationPause(bool paused) {
    if (paused) WritePending();
}

void Player::OnDestroy() {
    Singleton<Player>::OnDestroy();
    WritePending();
}

void Player::WritePending() {
    Profile& profile = ProfileState();
    if (!profile.data) return;
    if (!profile.needSave) return;
    // A failed write is logged by the manager and tried again on the next change, not every frame.
    profile.needSave = false;
    profile.saveManager->Write(*profile.data);
}

}  // namespace Hollowmere
