#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "ui/UI_Screen.h"

namespace engine {
class Button;
class Image;
class Prefab;
class RectTransform;
class Texture;
}  // namespace engine
class PausePopup;

// The level's screen: the pause button and the joystick's area.
class GameplayScreen : public UI_Screen {
public:
    // Puts a fresh joystick in the area in place of the one there.
    void RefreshJoystick();
    void RefreshPauseButton(bool isPause);
    PausePopup* LastPausePopup() const { return _pausePopup.get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldTable<GameplayScreen>& f);

private:
    void OnPauseClicked();

    engine::ObjectRef<engine::Button> _pauseButton;
    engine::ObjectRef<engine::Image> _pauseButtonImage;
    engine::Texture* _defaultPauseButton = nullptr;
    engine::Texture* _pressedPauseButton = nullptr;
    engine::Prefab* JoystickTemplate = nullptr;
    engine::ObjectRef<engine::RectTransform> JoystickArea;
    engine::ObjectRef<PausePopup> _pausePopup;

    engine::SubscriptionToken _clickToken = 0;
    engine::SubscriptionToken _pauseToken = 0;
};
