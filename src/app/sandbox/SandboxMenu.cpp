/*
 * Connects a button and a slider to two text labels: clicks are counted in the status text, and
 * slider changes are written to the volume label. Subscriptions last from OnEnable to OnDisable,
 * and a widget reference left empty is skipped.
 */
#include "app/sandbox/SandboxMenu.h"

#include <cmath>
#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {

HM_REGISTER(SandboxMenu);

void SandboxMenu::DescribeFields(engine::FieldTable<SandboxMenu>& fields) {
    fields.Field("playButton", &SandboxMenu::playButton)
        .Field("volumeSlider", &SandboxMenu::volumeSlider)
        .Field("volumeLabel", &SandboxMenu::volumeLabel)
        .Field("status", &SandboxMenu::status);
}

void SandboxMenu::OnEnable() {
    if (engine::Button* button = playButton.get()) {
        _clickToken = button->onClick.Subscribe([this] {
            // The count lives in the component and OnDisable does not reset it, so it goes on
            // after the menu is shown again.
            ++_plays;
            if (engine::Text* text = status.get()) text->text = "Played " + std::to_string(_plays) + "x";
        });
    }
    if (engine::Slider* slider = volumeSlider.get()) {
        _volumeToken = slider->onValueChanged.Subscribe([this](float value) { ShowVolume(value); });
        // Fills the label at once, without waiting for the first change.
        ShowVolume(slider->value());
    }
}

void SandboxMenu::OnDisable() {
    if (engine::Button* button = playButton.get()) button->onClick.Unsubscribe(_clickToken);
    if (engine::Slider* slider = volumeSlider.get()) slider->onValueChanged.Unsubscribe(_volumeToken);
}

void SandboxMenu::ShowVolume(float value) {
    // The value is a fraction, rounded to the nearest percent: 0.256 shows 26%, where a plain cast
    // would give 25%.
    if (engine::Text* label = volumeLabel.get())
        label->text = "Volume <color=#E8C547>" + std::to_string(static_cast<int>(std::lround(value * 100))) +
                      "%</color>";
}

}  // namespace app
