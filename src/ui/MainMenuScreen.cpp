/*
 * Drives the menu: the scroll offset of a swipe view feeds an animator and shifts the background,
 * while a separate camera renders the preview into a texture. OnCreated sets up the cameras,
 * clicks and texture; Start launches a routine that measures the widths at the end of a frame.
 * Update does nothing until that routine sets _initialized, since both the offset and the shift
 * depend on those widths. OnDestroy drops the click subscriptions and detaches the texture.
 */
#include "ui/MainMenuScreen.h"

#include <algorithm>
#include <cmath>

#include "flow/GameplayController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageSwipeView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "presentation/CameraController.h"
#include "ui/SettingsPopup.h"
#include "ui/UIController.h"

void MainMenuScreen::DescribeFields(engine::FieldTable<MainMenuScreen>& f) {
    f.Field("_screenSwipe", &MainMenuScreen::_screenSwipe)
        .Field("_swipeProcessAnimator", &MainMenuScreen::_swipeProcessAnimator)
        .Field("_background", &MainMenuScreen::_background)
        .Field("_startEpisodeButton", &MainMenuScreen::_startEpisodeButton)
        .Field("_renderTextureCamera", &MainMenuScreen::_renderTextureCamera)
        .Field("_playerPreviewImage", &MainMenuScreen::_playerPreviewImage)
        .Field("_buttons", &MainMenuScreen::_buttons)
        .Field("_settingsButton", &MainMenuScreen::_settingsButton);
}

void MainMenuScreen::OnCreated() {
    JoinCameraStack();
    WireButtons();
    MakePreviewTarget();
}

// Stacks the UI camera on the first base camera tagged MainCamera that is neither the preview
// camera nor part of a level rig, then stops searching.
void MainMenuScreen::JoinCameraStack() {
    // The level's camera rig outlives its level; back in the menu it would draw over the menu's
    // own camera, so it goes and the next level makes a fresh one.
    if (CameraController* rig = engine::FindObjectOfType<CameraController>())
        engine::Destroy(rig->gameObject());
    engine::Camera* ui = UIController::UICamera();
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (camera == ui || camera == _renderTextureCamera.get()) continue;
        if (camera->renderType != engine::CameraRenderType::Base ||
            camera->gameObject()->tag() != "MainCamera")
            continue;
        // The rig handed to Destroy above may still have its camera in the list, so a camera owned
        // by a rig is passed over.
        if (CameraController* owner = camera->GetComponentInParent<CameraController>(); owner) continue;
        if (ui) camera->AddToStack(ui);
        return;
    }
}

void MainMenuScreen::WireButtons() {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        engine::Button* tab = _buttons[i].get();
        if (!tab) continue;
        // Captured by value, so the tab keeps its own index. An empty entry is skipped without
        // shifting the rest: the button at index 2 still opens page 2.
        const int page = static_cast<int>(i);
        _clicks.emplace_back(tab, tab->onClick.Subscribe([this, page] { GoToScreen(page); }));
    }
    if (engine::Button* start = _startEpisodeButton.get())
        _clicks.emplace_back(
            start, start->onClick.Subscribe([] { GameplayController::StartEpisode(FirstEpisode); }));
    if (engine::Button* settings = _settingsButton.get())
        _clicks.emplace_back(settings,
                             settings->onClick.Subscribe([] { UIController::ShowPopup<SettingsPopup>(); }));
}

// _preview owns the texture that the camera draws into and the image shows; both hold it only
// until OnDestroy detaches them.
void MainMenuScreen::MakePreviewTarget() {
    _preview = std::make_unique<engine::RenderTexture>(PreviewSize, PreviewSize, PreviewDepthBits);
    if (engine::Camera* camera = _renderTextureCamera.get()) camera->targetTexture = _preview.get();
    if (engine::RawImage* image = _playerPreviewImage.get()) image->texture = _preview.get();
}

void MainMenuScreen::OnDestroy() {
    for (auto& [button, token] : _clicks) {
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(token);
    }
    _clicks.clear();
    if (engine::Camera* camera = _renderTextureCamera.get()) camera->targetTexture.reset();
    if (engine::RawImage* image = _playerPreviewImage.get()) image->texture = nullptr;
}

void MainMenuScreen::Start() {
    StartRoutine(MeasureAfterLayout());
}

// Waits for the end of the frame so that the sizes read below come after layout.
engine::Routine MainMenuScreen::MeasureAfterLayout() {
    co_await engine::EndOfFrame{};
    if (engine::RectTransform* background = _background.get()) {
        // Both x anchors sit on the left edge, so sizeDelta.x is the background's full width;
        // vertically it stretches with its parent.
        background->anchorMin = {0.0f, 0.0f};
        background->anchorMax = {0.0f, 1.0f};
        background->pivot = {0.0f, 0.0f};
        background->anchoredPosition = engine::Vector2(0.0f);
        const engine::RectTransform* own = GetComponent<engine::RectTransform>();
        const float screenWidth = own ? own->size().x : engine::Screen::size().x;
        // The distance the background can travel: 3000 wide on a 1080 screen gives 1920.
        _backgroundEndValueX = background->sizeDelta.x - screenWidth;
    }
    engine::PageSwipeView* swipe = _screenSwipe.get();
    engine::RectTransform* content = Content();
    // The content's travel is its width less one page: three pages of 1080 give 3240 - 1080 =
    // 2160.
    if (swipe && content && !swipe->screens.empty() && swipe->screens.front())
        _contentSizeX = std::abs(content->size().x) - std::abs(swipe->screens.front()->size().x);
    _initialized = true;
}

engine::RectTransform* MainMenuScreen::Content() const {
    engine::PageSwipeView* swipe = _screenSwipe.get();
    return swipe ? swipe->content.get() : nullptr;
}

// With a travel of 2160, an offset of -1080 gives 0.5. The result is never negative but can pass 1
// when the content is pulled beyond its last page. Zero travel, as with a single page, returns 0
// instead of dividing by it.
float MainMenuScreen::ContentNormalizePosition() const {
    const engine::RectTransform* content = Content();
    if (!content || _contentSizeX <= 0.0f) return 0.0f;
    return std::abs(content->anchoredPosition.x) / _contentSizeX;
}

void MainMenuScreen::Update() {
    if (!_initialized) return;
    const float position = ContentNormalizePosition();
    if (engine::Animator* animator = _swipeProcessAnimator.get())
        animator->SetFloat(NormalizedTimeParameter, position);
    if (engine::RectTransform* background = _background.get()) {
        // The animator gets the raw position, but the background is clamped so its edges don't
        // come into view: at 0.5 with a travel of 1920 it sits at -960.
        const float t = std::clamp(position, 0.0f, 1.0f);
        background->anchoredPosition.x = -(_backgroundEndValueX * t);
    }
}

void MainMenuScreen::GoToScreen(int screenNum) {
    if (engine::PageSwipeView* swipe = _screenSwipe.get()) swipe->GoToScreen(screenNum);
}

HM_REGISTER_DERIVED(MainMenuScreen, UI_Screen);
