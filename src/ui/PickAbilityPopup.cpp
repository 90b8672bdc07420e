/*
 * Builds a card for each offered ability, tracks the chosen one and passes it to the game when
 * accepted. A card's tap comes back through its callback to OnSelected, which moves the mark and
 * reveals the accept button. OnAccept hands the ability over and starts the close, and OnClose
 * later plays the player's effect.
 */
#include "ui/PickAbilityPopup.h"

#include <string>

#include "characters/PlayerCharacter.h"
#include "combat/AbilityBase.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/PlayerCharacterVfx.h"
#include "ui/PickAbilityButton.h"

void PickAbilityPopup::DescribeFields(engine::FieldTable<PickAbilityPopup>& f) {
    f.Field("_abilitiesArea", &PickAbilityPopup::_abilitiesArea)
        .Field("_pickAbilityButtonTemplate", &PickAbilityPopup::_pickAbilityButtonTemplate)
        .Field("_acceptButton", &PickAbilityPopup::_acceptButton)
        .Field("_abilityDescription", &PickAbilityPopup::_abilityDescription);
}

void PickAbilityPopup::OnEnable() {
    Popup::OnEnable();
    if (engine::Button* accept = _acceptButton.get()) {
        _acceptToken = accept->onClick.Subscribe([this] { OnAccept(); });
        // Nothing is chosen yet, so accepting stays out of reach until OnSelected shows the
        // button.
        accept->gameObject()->SetActive(false);
    }
}

void PickAbilityPopup::OnDisable() {
    if (engine::Button* accept = _acceptButton.get()) accept->onClick.Unsubscribe(_acceptToken);
    _acceptToken = 0;
    Popup::OnDisable();
}

// Needs both the area and the template, else no cards are made. The callback holds this popup's
// pointer, so the cards must not outlive it.
void PickAbilityPopup::Init(const std::vector<AbilityBase*>& abilities) {
    engine::RectTransform* area = _abilitiesArea.get();
    if (!area || !_pickAbilityButtonTemplate) return;
    for (AbilityBase* ability : abilities) {
        engine::GameObject* made = engine::Instantiate(_pickAbilityButtonTemplate, area->transform());
        auto* button = made ? made->GetComponent<PickAbilityButton>() : nullptr;
        if (!button) continue;
        button->Init(ability, [this](PickAbilityButton* clicked) { OnSelected(clicked); });
        _buttons.emplace_back(button);
        // Named by place, so a script can tap the first offer whatever was drawn.
        made->SetName(CardName + std::to_string(_buttons.size()));
    }
}

// The previous card is unmarked before the new one is marked. The order matters when the same card
// is tapped twice: it ends up selected, where the reverse would leave it unmarked.
void PickAbilityPopup::OnSelected(PickAbilityButton* button) {
    if (PickAbilityButton* previous = _pickedPickAbilityButton.get()) previous->Unselect();
    _pickedPickAbilityButton = button;
    if (engine::Text* description = _abilityDescription.get())
        description->text = button && button->Modifier() ? button->Modifier()->description : "";
    if (engine::Button* accept = _acceptButton.get()) accept->gameObject()->SetActive(true);
    if (button) button->Select();
}

bool PickAbilityPopup::AcceptShown() const {
    const engine::Button* accept = _acceptButton.get();
    return accept && accept->gameObject()->activeSelf();
}

void PickAbilityPopup::OnAccept() {
    PickAbilityButton* picked = _pickedPickAbilityButton.get();
    if (!picked) return;
    // The ability is handed over before closing starts, so the choice doesn't depend on a close
    // animation finishing.
    GameplayController::HandleAbilityPicked(picked->Modifier());
    CloseWithAnimation();
}

// Reached through CloseImmediately, so with a close animation the effect waits until that ends.
// The player or its effects may be absent, and then nothing plays.
void PickAbilityPopup::OnClose() {
    if (::PlayerCharacter* player = LevelController::PlayerCharacter())
        if (PlayerCharacterVfx* vfx = player->PlayerCharacterVfx()) vfx->PlayerPickNewAbility();
}

HM_REGISTER_DERIVED(PickAbilityPopup, Popup);
