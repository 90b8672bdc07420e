/*
 * Turns pointer presses into scale and tint animations and clicks into a sound. Awake checks the
 * settings and builds two paused sequences; pointer down and up then pause one and restart the
 * other, so they do not fight over the scale. Clicks arrive separately, through a subscription
 * held while the component is enabled.
 */
#include "ui/CommonButton.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "presentation/AudioController.h"
#include "presentation/SoundNames.h"

void CommonButton::DescribeFields(engine::FieldTable<CommonButton>& f) {
    f.Field("_playSound", &CommonButton::_playSound)
        .Field("_overrideSound", &CommonButton::_overrideSound)
        .Field("_volume", &CommonButton::_volume)
        .Field("_color", &CommonButton::_color)
        .Field("_tween", &CommonButton::_tween)
        .Field("_tweenScale", &CommonButton::_tweenScale)
        .Field("_tweenTarget", &CommonButton::_tweenTarget)
        .Field("ClickOneTime", &CommonButton::ClickOneTime)
        .Field("button", &CommonButton::_button);
}

void CommonButton::Awake() {
    if (!_button) _button = GetComponent<engine::Button>();
    // Without a target both effects go off, which lets BuildSequences use the target unchecked.
    // The tint also needs the tween: with _tween false no sequence is built to carry it.
    _tween = _tween && _tweenTarget;
    _color = _color && _tweenTarget;
    if (_tween) BuildSequences();
}

void CommonButton::BuildSequences() {
    engine::Graphic* target = _tweenTarget.get();
    engine::Transform* scaled = target->transform();
    auto getTint = [target] { return target->tint; };
    auto setTint = [target](const engine::Color& c) { target->tint = c; };
    _onDownSequence = engine::Tweens::Sequence().Append(
        engine::Tweens::Scale(scaled, _tweenScale, DownDuration).SetEase(engine::Ease::Linear));
    _onUpSequence = engine::Tweens::Sequence().Append(
        engine::Tweens::Scale(scaled, 1.0f, UpDuration).SetEase(engine::Ease::OutBounce));
    if (_color) {
        // Join runs the tint beside the scale: the shrink ends at 0.3 s, while the darkening goes
        // on to 1.0 s if the press is held.
        _onDownSequence.Join(engine::Tweens::Color(getTint, setTint, EndColor, TintDownDuration));
        _onUpSequence.Join(engine::Tweens::Color(getTint, setTint, engine::Color::White(), TintUpDuration));
    }
    for (engine::SequenceHandle* sequence : {&_onDownSequence, &_onUpSequence}) {
        // Without auto-kill a finished sequence stays usable, so every press can replay it.
        sequence->SetAutoKill(false).SetUpdate(true).SetTarget(this);
        sequence->Pause();
    }
}

void CommonButton::OnPointerDown(const engine::PointerEventData& /*data*/) {
    if (!_tween) return;
    _onUpSequence.Pause();
    _onDownSequence.Restart();
}

void CommonButton::OnPointerUp(const engine::PointerEventData& /*data*/) {
    if (!_tween) return;
    _onDownSequence.Pause();
    _onUpSequence.Restart();
}

void CommonButton::OnEnable() {
    if (engine::Button* b = _button.get()) _clickToken = b->onClick.Subscribe([this] { OnClickHandler(); });
}

void CommonButton::OnDisable() {
    if (engine::Button* b = _button.get()) b->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
}

void CommonButton::OnDestroy() {
    _onDownSequence.Kill();
    _onUpSequence.Kill();
}

void CommonButton::OnClickHandler() {
    if (ClickOneTime) {
        // Nothing in this class turns it back on. The click that disables the button still plays
        // its sound below.
        if (engine::Button* b = _button.get()) b->interactable = false;
    }
    if (!_playSound) return;
    // _volume applies to the override alone; the default sound plays at 1.0.
    if (engine::AudioClip* clip = _overrideSound)
        AudioController::PlaySound(clip, _volume);
    else
        AudioController::PlaySound(SoundNames::ButtonMain, 1.0f);
}

HM_REGISTER(CommonButton);
