/*
 * Declares a popup that keeps handles to its two toggles together with the tokens of its
 * subscriptions to them.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "ui/Popup.h"

namespace engine {
class Toggle;
}

// Music and sound switches, applied at once.
class SettingsPopup : public Popup {
public:
    void Awake() override;
    void OnClose() override;

    static void DescribeFields(engine::FieldTable<SettingsPopup>& f);

private:
    engine::ObjectRef<engine::Toggle> _musicToggle;
    engine::ObjectRef<engine::Toggle> _soundsToggle;
    // Held from Awake to OnClose; 0 stands for no subscription.
    engine::SubscriptionToken _musicToken = 0;
    engine::SubscriptionToken _soundsToken = 0;
};
