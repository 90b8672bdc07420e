/*
 * Gives popups their shared life cycle: pausing, show and close animations, and a close button.
 * The pause follows enabling, while the close button stays subscribed from Awake to OnDestroy.
 */
#include "ui/Popup.h"

#include "flow/TimeController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "ui/UIController.h"

void Popup::DescribeFields(engine::FieldTable<Popup>& f) {
    f.Field("_pause", &Popup::_pause)
        .Field("_closeButton", &Popup::_closeButton)
        .Field("_haveOnShowAnimation", &Popup::_haveOnShowAnimation)
        .Field("_haveOnCloseAnimation", &Popup::_haveOnCloseAnimation);
}

void Popup::Awake() {
    _animator = GetComponent<engine::Animator>();
    if (engine::Button* close = _closeButton.get())
        _closeToken = close->onClick.Subscribe([this] { CloseWithAnimation(); });
}

void Popup::OnDestroy() {
    if (engine::Button* close = _closeButton.get()) close->onClick.Unsubscribe(_closeToken);
}

// The pause is taken and released with this popup as the key, so overrides must call the base in
// both OnEnable and OnDisable to keep the pair balanced.
void Popup::OnEnable() {
    if (_pause) TimeController::PauseGame(this);
}

void Popup::OnDisable() {
    if (_pause) TimeController::UnpauseGame(this);
}

void Popup::Visible(bool visible) {
    if (engine::Animator* animator = _animator.get()) animator->SetBool(VisibleParameter, visible);
}

void Popup::Show() {
    if (_haveOnShowAnimation) Visible(true);
}

void Popup::CloseWithAnimation() {
    // The authored close animation ends by calling CloseImmediately.
    if (_haveOnCloseAnimation) {
        Visible(false);
        return;
    }
    CloseImmediately();
}

// OnClose runs first, while the popup is still in the interface's hands.
void Popup::CloseImmediately() {
    OnClose();
    UIController::ClosePopup(this);
}

HM_REGISTER(Popup);
