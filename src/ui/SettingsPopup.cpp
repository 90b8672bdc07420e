/*
 * Ties two toggles to the music and sound settings held by AudioController. Awake shows the
 * current settings and subscribes to changes, which are passed on immediately; OnClose removes the
 * subscriptions with the tokens Awake stored.
 */
#include "ui/SettingsPopup.h"

#include "platform/ui/Toggle.h"
#include "presentation/AudioController.h"

void SettingsPopup::DescribeFields(engine::FieldTable<SettingsPopup>& f) {
    f.Field("_musicToggle", &SettingsPopup::_musicToggle)
        .Field("_soundsToggle", &SettingsPopup::_soundsToggle);
}

void SettingsPopup::Awake() {
    Popup::Awake();
    if (engine::Toggle* music = _musicToggle.get()) {
        // Set silently and before subscribing, so that showing the stored state is not taken for a
        // change by the user.
        music->SetIsOnWithoutNotify(AudioController::IsMusicOn());
        _musicToken = music->onValueChanged.Subscribe([](bool on) { AudioController::SetIsMusicOn(on); });
    }
    if (engine::Toggle* sounds = _soundsToggle.get()) {
        sounds->SetIsOnWithoutNotify(AudioController::IsSoundOn());
        _soundsToken = sounds->onValueChanged.Subscribe([](bool on) { AudioController::SetIsSoundOn(on); });
    }
}

void SettingsPopup::OnClose() {
    if (engine::Toggle* music = _musicToggle.get()) music->onValueChanged.Unsubscribe(_musicToken);
    if (engine::Toggle* sounds = _soundsToggle.get()) sounds->onValueChanged.Unsubscribe(_soundsToken);
    _musicToken = _soundsToken = 0;
}

HM_REGISTER_DERIVED(SettingsPopup, Popup);
