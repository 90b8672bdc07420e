#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class Slider;
class Text;
}  // namespace engine
class AbilityBase;
class PlayerCharacterData;

// The hero's experience towards the next level as a bar, the level as a number, and a short
// announcement of each picked ability. The bar eases on game time: it halts while the game is
// paused, fills slowly and, after a level-up, drops quickly to the new fraction.
class ExperiencePanel : public engine::Component {
public:
    // Identifier of the announcement's trigger "Show".
    static int showProperty();

    void Start() override;
    // Follows the new episode's data once the running level has replaced it (a restart keeps this
    // screen, not the data).
    void Update() override;
    void OnDestroy() override;

    PlayerCharacterData* Data() const { return _data.get(); }

    static void DescribeFields(engine::FieldTable<ExperiencePanel>& f);

private:
    void Bind(PlayerCharacterData* data);
    void Unbind();
    void OnExperienceChanged(int experience, int nextExperience);
    void OnLevelChanged(int level);
    void OnAbilityPicked(AbilityBase* ability);

    engine::ObjectRef<engine::Animator> _animator;
    engine::ObjectRef<engine::Slider> _experienceSlider;
    engine::ObjectRef<engine::Text> _levelText;
    engine::ObjectRef<engine::Text> _abilityHeaderText;
    engine::ObjectRef<engine::Text> _abilityHeaderDescription;
    float _animateDuration = 1.0f;
    float _animateDurationFast = 0.25f;
    engine::Ease _animateEase = engine::Ease::OutCirc;

    engine::ObjectRef<PlayerCharacterData> _data;
    engine::TweenHandle _sliderTween;
    engine::SubscriptionToken _experienceToken = 0;
    engine::SubscriptionToken _levelToken = 0;
    engine::SubscriptionToken _abilityToken = 0;
    bool _started = false;
};
