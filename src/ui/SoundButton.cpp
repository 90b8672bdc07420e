/*
 * Flips the global sound setting on a click and shows the sprite that matches it. The button keeps
 * no state of its own: the icon is derived from AudioController each time.
 */
#include "ui/SoundButton.h"

#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "presentation/AudioController.h"

void SoundButton::DescribeFields(engine::FieldTable<SoundButton>& f) {
    f.Field("targetImage", &SoundButton::targetImage)
        .Field("onSprite", &SoundButton::onSprite)
        .Field("offSprite", &SoundButton::offSprite);
}

void SoundButton::OnEnable() {
    CommonButton::OnEnable();
    // The setting can change elsewhere, as in the settings popup, while this button is disabled.
    RefreshIcon();
}

void SoundButton::OnClickHandler() {
    CommonButton::OnClickHandler();
    AudioController::SetIsSoundOn(!AudioController::IsSoundOn());
    RefreshIcon();
}

void SoundButton::RefreshIcon() {
    if (engine::Image* image = targetImage.get())
        image->sprite = AudioController::IsSoundOn() ? onSprite : offSprite;
}

HM_REGISTER_DERIVED(SoundButton, CommonButton);
