#pragma once

#include "platform/ui/Selectable.h"

namespace engine {

template <typename T>
class FieldTable;

// An on/off switch: a click flips `isOn`; `graphic` (a check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ObjectRef<Graphic> graphic;
    Event<bool> onValueChanged;

    static void DescribeFields(FieldTable<Toggle>& fields);

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    // For showing a stored setting: no event.
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void Update() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ShowGraphic();

    bool _isOn = true;
};

}  // namespace engine
