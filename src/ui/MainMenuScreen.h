#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/UI_Screen.h"

namespace engine {
class Animator;
class Button;
class Camera;
class PageSwipeView;
class RawImage;
class RectTransform;
class RenderTexture;
}  // namespace engine

// The menu: pages in a swipe view with tab buttons, a background that scrolls with the pages,
// the character preview and the start button.
class MainMenuScreen : public UI_Screen {
public:
    static constexpr int PreviewSize = 512;
    static constexpr int PreviewDepthBits = 16;
    static constexpr int FirstEpisode = 1;
    static constexpr const char* NormalizedTimeParameter = "NormalizedTime";

    void GoToScreen(int screenNum);
    engine::RectTransform* Content() const;
    // 0 on the first page, 1 on the last.
    float ContentNormalizePosition() const;
    bool Initialized() const { return _initialized; }
    engine::RenderTexture* PreviewTexture() const { return _preview.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<MainMenuScreen>& f);

protected:
    void OnCreated() override;

private:
    engine::Routine MeasureAfterLayout();
    void JoinCameraStack();
    void WireButtons();
    void MakePreviewTarget();

    engine::ObjectRef<engine::PageSwipeView> _screenSwipe;
    engine::ObjectRef<engine::Animator> _swipeProcessAnimator;
    engine::ObjectRef<engine::RectTransform> _background;
    engine::ObjectRef<engine::Button> _startEpisodeButton;
    engine::ObjectRef<engine::Camera> _renderTextureCamera;
    engine::ObjectRef<engine::RawImage> _playerPreviewImage;
    std::vector<engine::ObjectRef<engine::Button>> _buttons;
    // Opens the sound and music settings.
    engine::ObjectRef<engine::Button> _settingsButton;

    float _contentSizeX = 0.0f;
    float _backgroundEndValueX = 0.0f;
    bool _initialized = false;
    std::unique_ptr<engine::RenderTexture> _preview;
    std::vector<std::pair<engine::ObjectRef<engine::Button>, engine::SubscriptionToken>> _clicks;
};
