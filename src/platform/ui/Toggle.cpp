/*
 * Holds an on/off value and mirrors it in the enabled state of an optional mark. The event is
 * raised after both are updated, so listeners see the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace engine {

HM_REGISTER_DERIVED(Toggle, Selectable);

void Toggle::DescribeFields(FieldTable<Toggle>& fields) {
    fields.Field("isOn", &Toggle::_isOn).Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::Update() {
    Selectable::Update();
    // Repeated each frame, so the mark follows even when it was enabled, disabled or replaced
    // elsewhere.
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.get(); mark && mark->enabled() != _isOn) mark->SetEnabled(_isOn);
}

}  // namespace engine
