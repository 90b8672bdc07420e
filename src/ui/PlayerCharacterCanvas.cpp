/*
 * Extends the character canvas with a charge gauge that follows the player data's change event.
 * The subscription is made in Init and dropped in Unsubscribe, and both find the data by casting
 * the base's characterData.
 */
#include "ui/PlayerCharacterCanvas.h"

#include "characters/PlayerCharacterData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void PlayerCharacterCanvas::DescribeFields(engine::FieldTable<PlayerCharacterCanvas>& f) {
    f.Field("_chargeFields", &PlayerCharacterCanvas::_chargeFields)
        .Field("_activeCharge", &PlayerCharacterCanvas::_activeCharge)
        .Field("_defaultCharge", &PlayerCharacterCanvas::_defaultCharge);
}

::PlayerCharacterData* PlayerCharacterCanvas::PlayerCharacterData() const {
    // The leading :: is needed because this method's name hides the class inside its scope.
    return dynamic_cast<::PlayerCharacterData*>(characterData.get());
}

void PlayerCharacterCanvas::Init(CharacterData* data) {
    CharacterCanvas::Init(data);
    if (::PlayerCharacterData* player = PlayerCharacterData())
        _chargeToken = player->OnChargeChanged.Subscribe([this](int) { RefreshCharge(); });
    // Shows the present charge without waiting for the first change event.
    RefreshCharge();
}

void PlayerCharacterCanvas::RefreshCharge() {
    const ::PlayerCharacterData* data = PlayerCharacterData();
    if (!data) return;
    // One flag sets both looks, so they are never switched on together here.
    const bool spending = data->IsChargeSpending();
    if (engine::GameObject* active = _activeCharge.get()) active->SetActive(spending);
    if (engine::GameObject* idle = _defaultCharge.get()) idle->SetActive(!spending);
    for (const auto& field : _chargeFields) {
        if (engine::Image* image = field.get()) image->fillAmount = data->Charge01();
    }
}

void PlayerCharacterCanvas::Unsubscribe() {
    // Done ahead of the base's own Unsubscribe, while characterData can still be used to reach the
    // event.
    if (::PlayerCharacterData* player = PlayerCharacterData())
        player->OnChargeChanged.Unsubscribe(_chargeToken);
    _chargeToken = 0;
    CharacterCanvas::Unsubscribe();
}

HM_REGISTER_DERIVED(PlayerCharacterCanvas, CharacterCanvas);
