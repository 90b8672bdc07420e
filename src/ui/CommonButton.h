/*
 * Declares the press and click behaviour shared by buttons, with timings as constants and the look
 * as per-button settings. Awake switches _tween and _color off when no target is set, so Tweens
 * and Tints give the checked values only after it has run. Subclasses can replace OnClickHandler,
 * which the click subscription calls virtually.
 */
#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class AudioClip;
class Button;
class Graphic;
}  // namespace engine

// Every game button: a press shrinks (and may tint) its target on real time, so it answers while
// the game is paused, and a click plays the button sound.
class CommonButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    static inline const engine::Color EndColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr float DownDuration = 0.3f;
    static constexpr float UpDuration = 0.2f;
    static constexpr float TintDownDuration = 1.0f;
    static constexpr float TintUpDuration = 0.4f;

    virtual void OnClickHandler();
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    engine::Button* button() const { return _button.get(); }
    bool Tweens() const { return _tween; }
    bool Tints() const { return _color; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<CommonButton>& f);

protected:
    bool _playSound = true;
    // Null selects the default button sound.
    engine::AudioClip* _overrideSound = nullptr;
    float _volume = 1.0f;
    bool _color = false;
    bool _tween = true;
    // Scale of a full press: 0.95 shrinks the target by 5 percent. Release goes to 1, not to the
    // scale the target started with.
    float _tweenScale = 0.95f;
    engine::ObjectRef<engine::Graphic> _tweenTarget;
    bool ClickOneTime = false;
    // When left unset, Awake takes the Button on this object.
    engine::ObjectRef<engine::Button> _button;

private:
    void BuildSequences();

    engine::SequenceHandle _onUpSequence;
    engine::SequenceHandle _onDownSequence;
    engine::SubscriptionToken _clickToken = 0;
};
