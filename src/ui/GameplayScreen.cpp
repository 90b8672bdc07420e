/*
 * Connects the level's screen to the pause flow and replaces its joystick on request. While
 * enabled it listens to the pause button and to the pause state: a click opens the popup, and the
 * button's picture follows the pause event, not the click.
 */
#include "ui/GameplayScreen.h"

#include "characters/PlayerCharacterData.h"
#include "flow/LevelController.h"
#include "flow/TimeController.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Joystick.h"
#include "ui/PausePopup.h"
#include "ui/UIController.h"

void GameplayScreen::DescribeFields(engine::FieldTable<GameplayScreen>& f) {
    f.Field("_pauseButton", &GameplayScreen::_pauseButton)
        .Field("_pauseButtonImage", &GameplayScreen::_pauseButtonImage)
        .Field("_defaultPauseButton", &GameplayScreen::_defaultPauseButton)
        .Field("_pressedPauseButton", &GameplayScreen::_pressedPauseButton)
        .Field("JoystickTemplate", &GameplayScreen::JoystickTemplate)
        .Field("JoystickArea", &GameplayScreen::JoystickArea);
}

void GameplayScreen::OnEnable() {
    if (engine::Button* pause = _pauseButton.get())
        _clickToken = pause->onClick.Subscribe([this] { OnPauseClicked(); });
    _pauseToken =
        TimeController::OnGamePauseChanged.Subscribe([this](bool paused) { RefreshPauseButton(paused); });
}

void GameplayScreen::OnDisable() {
    if (engine::Button* pause = _pauseButton.get()) pause->onClick.Unsubscribe(_clickToken);
    TimeController::OnGamePauseChanged.Unsubscribe(_pauseToken);
    _clickToken = _pauseToken = 0;
}

void GameplayScreen::RefreshPauseButton(bool isPause) {
    engine::Image* image = _pauseButtonImage.get();
    engine::Texture* sprite = isPause ? _pressedPauseButton : _defaultPauseButton;
    // A state with no picture set leaves the current one showing.
    if (image && sprite) image->sprite = sprite;
}

void GameplayScreen::OnPauseClicked() {
    PausePopup* popup = UIController::ShowPopup<PausePopup>();
    // Stored before the data check, so LastPausePopup reports the popup even when there is no
    // player data and Init is skipped.
    _pausePopup = popup;
    const PlayerCharacterData* data = LevelController::PlayerCharacterData();
    // The popup is handed the abilities picked so far in this run.
    if (popup && data) popup->Init(data->pickedAbilities);
}

void GameplayScreen::RefreshJoystick() {
    engine::RectTransform* area = JoystickArea.get();
    if (!area) return;
    // The old joystick is removed before the new one is made, and also when no template is set,
    // which leaves the area without one.
    if (Joystick* old = area->GetComponentInChildren<Joystick>(true))
        engine::DestroyImmediate(old->gameObject());
    if (JoystickTemplate) engine::Instantiate(JoystickTemplate, area->transform());
}

HM_REGISTER_DERIVED(GameplayScreen, UI_Screen);
