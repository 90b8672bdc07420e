#pragma once

#include "platform/core/ObjectRef.h"
#include "ui/CommonButton.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

// Switches the game's sounds on and off and shows which.
class SoundButton : public CommonButton {
public:
    void OnEnable() override;
    void OnClickHandler() override;
    void RefreshIcon();

    static void DescribeFields(engine::FieldTable<SoundButton>& f);

private:
    engine::ObjectRef<engine::Image> targetImage;
    engine::Texture* onSprite = nullptr;
    engine::Texture* offSprite = nullptr;
};
