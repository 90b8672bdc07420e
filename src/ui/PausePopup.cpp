/*
 * Lists the picked abilities as icons in a grid and offers two ways out of the episode. Button
 * clicks are subscribed while the popup is enabled, alongside the pause that Popup holds. Both
 * exits close the popup first and then hand over to the game flow.
 */
#include "ui/PausePopup.h"

#include "combat/AbilityBase.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"

void PausePopup::DescribeFields(engine::FieldTable<PausePopup>& f) {
    f.Field("_menuButton", &PausePopup::_menuButton)
        .Field("_restartButton", &PausePopup::_restartButton)
        .Field("_abilitiesArea", &PausePopup::_abilitiesArea);
}

void PausePopup::OnEnable() {
    Popup::OnEnable();
    if (engine::Button* menu = _menuButton.get())
        _menuToken = menu->onClick.Subscribe([this] { GoToMainMenu(); });
    if (engine::Button* restart = _restartButton.get())
        _restartToken = restart->onClick.Subscribe([this] { Restart(); });
}

void PausePopup::OnDisable() {
    if (engine::Button* menu = _menuButton.get()) menu->onClick.Unsubscribe(_menuToken);
    if (engine::Button* restart = _restartButton.get()) restart->onClick.Unsubscribe(_restartToken);
    _menuToken = _restartToken = 0;
    // The base releases the pause taken in OnEnable, so an override that left this call out would
    // keep the game paused.
    Popup::OnDisable();
}

// Adds one icon for each non-null ability. Earlier icons are not removed, so a second call appends
// to the grid.
void PausePopup::Init(const std::vector<AbilityBase*>& abilities) {
    engine::GridLayoutGroup* grid = _abilitiesArea.get();
    if (!grid) return;
    for (AbilityBase* ability : abilities) {
        if (!ability) continue;
        engine::GameObject* entry = engine::GameObject::Create(ability->name());
        entry->SetLayer(gameObject()->layer());
        entry->AddComponent<engine::RectTransform>();
        // The RectTransform is in place before parenting, and false keeps the entry's local values
        // instead of its world placement.
        entry->transform()->SetParent(grid->transform(), false);
        auto* image = entry->AddComponent<engine::Image>();
        image->sprite = ability->icon;
        image->preserveAspect = true;
        // The icons are for display only and must not catch taps.
        image->raycastTarget = false;
        entry->transform()->SetLocalScale(engine::Vector3(1.0f));
        engine::Vector3 local = entry->transform()->localPosition();
        local.z = 0.0f;
        entry->transform()->SetLocalPosition(local);
    }
}

// Calls OnClose and ClosePopup directly, so no close animation is waited for. No member is touched
// after ClosePopup, which keeps this independent of what becomes of the popup.
void PausePopup::GoToMainMenu() {
    OnClose();
    UIController::ClosePopup(this);
    GameplayController::ExitFromGame();
}

void PausePopup::Restart() {
    OnClose();
    UIController::ClosePopup(this);
    // Pickables are locked before the restart begins, not after it.
    LevelController::LockAllPickables();
    GameplayController::RestartCurrentEpisode();
}

HM_REGISTER_DERIVED(PausePopup, Popup);
