#pragma once

#include <functional>

#include "platform/core/ObjectRef.h"
#include "ui/CommonButton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AbilityBase;

// One offered ability in the ability popup: a click selects it (through the popup's callback).
class PickAbilityButton : public CommonButton {
public:
    using Callback = std::function<void(PickAbilityButton*)>;

    void Init(AbilityBase* ability, Callback callback);
    void Select();
    void Unselect();
    AbilityBase* Modifier() const { return _modifier; }
    bool Selected() const;

    void Start() override;
    // Selection only: no click sound.
    void OnClickHandler() override;

    static void DescribeFields(engine::FieldTable<PickAbilityButton>& f);

private:
    engine::ObjectRef<engine::Image> _icon;
    engine::ObjectRef<engine::Image> _selectImage;
    // The card's readable name and short description.
    engine::ObjectRef<engine::Text> _nameText;
    engine::ObjectRef<engine::Text> _descriptionText;
    AbilityBase* _modifier = nullptr;
    Callback _callback;
};
