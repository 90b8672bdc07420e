/*
 * Keeps an experience bar and level number in step with the current player data, and announces
 * picked abilities. Start binds to the data present then; Update rebinds when the level controller
 * hands out another object. Bind shows the present state at once, while later experience events
 * ease the bar towards the new fraction. The ability subscription belongs to the panel, not to the
 * data, so it survives a rebind.
 */
#include "ui/ExperiencePanel.h"

#include <string>

#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/animation/Animator.h"
#include "platform/core/EnumNames.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

void SetText(engine::Text* text, std::string value) {
    // A null text or an equal value changes nothing, so callers can pass an unset label directly.
    if (text && text->text != value) text->text = std::move(value);
}

// Fresh data has no threshold until the level sets its leveling data: an empty bar then, not a
// division by zero that would leave the bar at NaN for good.
float Fraction(int experience, int nextExperience) {
    // The casts matter: 30 of 120 gives 0.25, where integer division would give 0.
    return nextExperience > 0 ? static_cast<float>(experience) / static_cast<float>(nextExperience) : 0.0f;
}

}  // namespace

void ExperiencePanel::DescribeFields(engine::FieldTable<ExperiencePanel>& f) {
    f.Field("_animator", &ExperiencePanel::_animator)
        .Field("_experienceSlider", &ExperiencePanel::_experienceSlider)
        .Field("_levelText", &ExperiencePanel::_levelText)
        .Field("_abilityHeaderText", &ExperiencePanel::_abilityHeaderText)
        .Field("_abilityHeaderDescription", &ExperiencePanel::_abilityHeaderDescription)
        .Field("_animateDuration", &ExperiencePanel::_animateDuration)
        .Field("_animateDurationFast", &ExperiencePanel::_animateDurationFast)
        .Field("_animateEase", &ExperiencePanel::_animateEase);
}

int ExperiencePanel::showProperty() {
    static const int id = engine::Animator::StringToHash("Show");
    return id;
}

void ExperiencePanel::Start() {
    _started = true;
    ::PlayerCharacter* player = LevelController::PlayerCharacter();
    Bind(player ? player->PlayerCharacterData() : nullptr);
    _abilityToken =
        GameplayController::OnPlayerPickedAbility.Subscribe([this](AbilityBase* a) { OnAbilityPicked(a); });
}

void ExperiencePanel::Update() {
    ::PlayerCharacterData* current = LevelController::PlayerCharacterData();
    // Null does not unbind: while the level has no data, the panel keeps what it has.
    if (current && current != _data.get()) Bind(current);
}

void ExperiencePanel::Bind(PlayerCharacterData* data) {
    // Runs while _data and the tokens still belong to the old source; overwriting them first would
    // leave its subscriptions in place.
    Unbind();
    _data = data;
    if (!data) return;
    _experienceToken =
        data->OnExperienceChanged.Subscribe([this](int exp, int next) { OnExperienceChanged(exp, next); });
    _levelToken = data->OnLevelChanged.Subscribe([this](int level) { OnLevelChanged(level); });
    // A tween still running would overwrite the value set next with the old data's target. The new
    // value is set without easing, as a starting state and not a gain.
    _sliderTween.Kill();
    if (engine::Slider* slider = _experienceSlider.get())
        slider->SetValueWithoutNotify(Fraction(data->CurrentExperience(), data->NextLevelExperience()));
    OnLevelChanged(data->CurrentLevel());
}

void ExperiencePanel::Unbind() {
    if (PlayerCharacterData* data = _data.get()) {
        data->OnExperienceChanged.Unsubscribe(_experienceToken);
        data->OnLevelChanged.Unsubscribe(_levelToken);
    }
    _data.reset();
    _experienceToken = _levelToken = 0;
}

void ExperiencePanel::OnExperienceChanged(int experience, int nextExperience) {
    engine::Slider* slider = _experienceSlider.get();
    if (!slider) return;
    const float target = Fraction(experience, nextExperience);
    // A lower target is taken as a level-up: with the default durations, 0.9 to 0.1 takes 0.25 s,
    // and 0.4 to 0.6 takes 1 s.
    const float duration = target < slider->value() ? _animateDurationFast : _animateDuration;
    _sliderTween.Kill();
    // The callbacks hold a checked reference, not the raw pointer, so each step skips a slider
    // that is gone.
    const engine::ObjectRef<engine::Slider> bar(slider);
    _sliderTween = engine::Tweens::To([bar] { return bar ? bar->value() : 0.0f; },
                                      [bar](float value) {
                                          if (bar) bar->SetValue(value);
                                      },
                                      target, duration)
                       .SetEase(_animateEase)
                       .SetTarget(this);
}

void ExperiencePanel::OnLevelChanged(int level) {
    SetText(_levelText.get(), std::to_string(level));
}

void ExperiencePanel::OnAbilityPicked(AbilityBase* ability) {
    if (!ability) return;
    SetText(_abilityHeaderText.get(), ability->name());
    SetText(_abilityHeaderDescription.get(), ability->description);
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger(showProperty());
}

void ExperiencePanel::OnDestroy() {
    Unbind();
    // A panel destroyed before Start has never subscribed, so it has no token to give back.
    if (_started) GameplayController::OnPlayerPickedAbility.Unsubscribe(_abilityToken);
    _abilityToken = 0;
    _sliderTween.Kill();
}

HM_REGISTER(ExperiencePanel);
