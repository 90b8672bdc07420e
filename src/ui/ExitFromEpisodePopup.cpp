/*
 * Fills the popup's two counters once, from the level's player data, when it wakes. Closing it
 * loads the main menu.
 */
#include "ui/ExitFromEpisodePopup.h"

#include <string>

#include "characters/PlayerCharacterData.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/ui/Text.h"

void ExitFromEpisodePopup::DescribeFields(engine::FieldTable<ExitFromEpisodePopup>& f) {
    f.Field("_experienceCounter", &ExitFromEpisodePopup::_experienceCounter)
        .Field("_moneyCounter", &ExitFromEpisodePopup::_moneyCounter);
}

void ExitFromEpisodePopup::Awake() {
    Popup::Awake();
    const PlayerCharacterData* data = LevelController::PlayerCharacterData();
    // Without player data the counter reads 0 instead of keeping the layout's text; experience
    // below follows the same rule.
    if (engine::Text* money = _moneyCounter.get())
        money->text = std::to_string(data ? data->CollectedEpisodeMoney() : 0);
    if (engine::Text* experience = _experienceCounter.get())
        experience->text = std::to_string(data ? data->CollectedEpisodeExperience() : 0);
}

void ExitFromEpisodePopup::OnClose() {
    GameplayController::LoadMainMenu();
}

HM_REGISTER_DERIVED(ExitFromEpisodePopup, Popup);
