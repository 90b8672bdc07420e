/*
 * Presents one ability as a card and reports taps to a callback given in Init. The card doesn't
 * mark itself: the callback's owner calls Select and Unselect, which lets it keep a single choice
 * among several cards. The active state of the mark image is the only record of selection.
 */
#include "ui/PickAbilityButton.h"

#include "combat/AbilityBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void PickAbilityButton::DescribeFields(engine::FieldTable<PickAbilityButton>& f) {
    f.Field("_icon", &PickAbilityButton::_icon)
        .Field("_selectImage", &PickAbilityButton::_selectImage)
        .Field("_nameText", &PickAbilityButton::_nameText)
        .Field("_descriptionText", &PickAbilityButton::_descriptionText);
}

// A null ability is allowed and blanks the icon, name and description.
void PickAbilityButton::Init(AbilityBase* ability, Callback callback) {
    _modifier = ability;
    _callback = std::move(callback);
    if (engine::Image* icon = _icon.get()) icon->sprite = ability ? ability->icon : nullptr;
    if (engine::Text* name = _nameText.get()) name->text = ability ? ability->name() : "";
    if (engine::Text* description = _descriptionText.get())
        description->text = ability ? ability->description : "";
}

// Cards begin unselected; a mark turned on before Start runs is turned off here.
void PickAbilityButton::Start() {
    if (engine::Image* select = _selectImage.get()) select->gameObject()->SetActive(false);
}

void PickAbilityButton::OnClickHandler() {
    if (_callback) _callback(this);
}

void PickAbilityButton::Select() {
    if (engine::Image* select = _selectImage.get()) select->gameObject()->SetActive(true);
}

void PickAbilityButton::Unselect() {
    if (engine::Image* select = _selectImage.get()) select->gameObject()->SetActive(false);
    // Also returns the card to its normal size, whatever scale it had.
    transform()->SetLocalScale(engine::Vector3(1.0f));
}

// Without a mark image this is false even after Select.
bool PickAbilityButton::Selected() const {
    const engine::Image* select = _selectImage.get();
    return select && select->gameObject()->activeSelf();
}

HM_REGISTER_DERIVED(PickAbilityButton, CommonButton);
