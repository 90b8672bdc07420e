/*
 * Declares a popup that turns a list of abilities into selectable cards and remembers the current
 * pick. Init fills it, after which taps change the pick and the accept button confirms it.
 */
#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class Prefab;
class RectTransform;
class Text;
}  // namespace engine
class AbilityBase;
class PickAbilityButton;

// The ability choice: one card per offered ability; the accept button appears once one is chosen.
class PickAbilityPopup : public Popup {
public:
    // Cards are "Ability 1", "Ability 2", ... in offer order.
    static constexpr const char* CardName = "Ability ";

    void Init(const std::vector<AbilityBase*>& abilities);
    // Null until a card has been tapped.
    PickAbilityButton* Picked() const { return _pickedPickAbilityButton.get(); }
    const std::vector<engine::ObjectRef<PickAbilityButton>>& Buttons() const { return _buttons; }
    bool AcceptShown() const;

    void OnEnable() override;
    void OnDisable() override;
    // Replaces the empty base hook, so there is no base work to call.
    void OnClose() override;

    static void DescribeFields(engine::FieldTable<PickAbilityPopup>& f);

private:
    void OnSelected(PickAbilityButton* button);
    void OnAccept();

    engine::ObjectRef<engine::RectTransform> _abilitiesArea;
    // A plain pointer to the shared template: cards are instantiated from it, and the popup
    // doesn't delete it.
    engine::Prefab* _pickAbilityButtonTemplate = nullptr;
    engine::ObjectRef<engine::Button> _acceptButton;
    engine::ObjectRef<engine::Text> _abilityDescription;
    engine::ObjectRef<PickAbilityButton> _pickedPickAbilityButton;
    // In offer order: index 0 is the card named "Ability 1".
    std::vector<engine::ObjectRef<PickAbilityButton>> _buttons;
    engine::SubscriptionToken _acceptToken = 0;
};
