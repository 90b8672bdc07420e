#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
template <typename T>
class FieldTable;
class Button;
class Slider;
class Text;
}  // namespace engine

namespace app {

// The sandbox's sample screen: counts the play button's clicks in the title and shows the
// slider's value in its label, as a game screen wires its widgets.
class SandboxMenu : public engine::Component {
public:
    engine::ObjectRef<engine::Button> playButton;
    engine::ObjectRef<engine::Slider> volumeSlider;
    engine::ObjectRef<engine::Text> volumeLabel;
    engine::ObjectRef<engine::Text> status;

    static void DescribeFields(engine::FieldTable<SandboxMenu>& fields);

    void OnEnable() override;
    void OnDisable() override;

    int plays() const { return _plays; }

private:
    void ShowVolume(float value);

    engine::SubscriptionToken _clickToken = 0;
    engine::SubscriptionToken _volumeToken = 0;
    int _plays = 0;
};

}  // namespace app
