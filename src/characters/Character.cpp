/*
 * Gives characters their live data, health, death, abilities and weapon lookup. Nearly everything
 * reads and writes one record obtained through CharacterDataInstance, which is picked or created
 * on first use. Damage goes from TakeDamage or Headshot into SetNewHealth, which clamps the value
 * and calls Die at zero; Die tells the listeners, credits the killer and schedules the removal.
 * AddAbility puts modifiers into the same record and then refreshes movement and weapons. Awake
 * has to collect the weapons before the weapon getters can find them.
 */
#include "characters/Character.h"

#include <cmath>
#include <stdexcept>

#include "characters/CharacterMovement.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "combat/AbilityExtensions.h"
#include "combat/ModifierBloodthirst.h"
#include "combat/WeaponBase.h"
#include "combat/Weapon_Melee.h"
#include "flow/LevelController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "presentation/CameraController.h"
#include "ui/CharacterCanvas.h"
#include "platform/assets/TypeRegistry.h"

namespace {
const int AnimDeathId = engine::Animator::StringToHash("Death");
const int AnimWalkId = engine::Animator::StringToHash("Walk");
const int AnimHurtId = engine::Animator::StringToHash("Hurt");
const int AnimTeleportVFXId = engine::Animator::StringToHash("TeleportVFX");
}  // namespace

void Character::DescribeFields(engine::FieldTable<Character>& f) {
    f.Field("_characterData", &Character::_characterData)
        .Field("_generalAnimator", &Character::_generalAnimator)
        .Field("_bodyAnimator", &Character::_bodyAnimator)
        .Field("_characterController", &Character::_characterController)
        .Field("_characterCanvas", &Character::_characterCanvas);
}

// ---- live data ----

CharacterData* Character::CharacterDataInstance() {
    if (!engine::Engine::HasCurrent()) throw std::logic_error("Trying to get CharacterData not in play mode");
    // The record is cached once found. While it is null, each call tries again.
    if (_liveData) return _liveData.get();
    // The player's record comes from the level controller and is not owned here; other characters
    // own a private copy.
    if (IsPlayer()) {
        _liveData = LevelController::PlayerCharacterData();
        return _liveData.get();
    }
    if (!_characterData) return nullptr;
    // Works on a copy, so damage and modifiers stay with this character and do not change the data
    // it was made from.
    auto copy = engine::Instantiate(_characterData);
    CharacterData* data = copy.get();
    _characterDataInstance = std::move(copy);
    _liveData = data;
    // A fresh copy starts at full health, whatever current health it was copied with.
    data->SetCurrentHealth(data->_maxHealth);
    return data;
}

// Takes ownership and leaves the health in the data as it is, unlike the copy made on first use.
// Passing null drops the record, and the next query finds or creates one again.
void Character::CharacterDataInstance(std::unique_ptr<CharacterData> data) {
    _characterDataInstance = std::move(data);
    _liveData = _characterDataInstance.get();
}

int Character::Health() {
    CharacterData* data = CharacterDataInstance();
    return data ? data->CurrentHealth() : 0;
}

int Character::MaxHealth() {
    CharacterData* data = CharacterDataInstance();
    return data ? data->_maxHealth : 0;
}

void Character::MaxHealth(int value) {
    if (CharacterData* data = CharacterDataInstance()) data->_maxHealth = value;
}

bool Character::IsPlayer() const {
    // Goes by the dynamic type, so it is false while the Character part is still being
    // constructed.
    return dynamic_cast<const PlayerCharacter*>(this) != nullptr;
}

engine::Vector3 Character::Center() const {
    return _characterController ? _characterController->bounds().center : engine::Vector3(0.0f);
}

bool Character::CanBeHeadshot() {
    CharacterData* data = CharacterDataInstance();
    return data && data->_canBeHeadshot;
}

float Character::GetMoveSpeed() {
    CharacterData* data = CharacterDataInstance();
    return data ? data->_moveSpeed : 0.0f;
}

float Character::GetTurnMovingSpeed() {
    CharacterData* data = CharacterDataInstance();
    return data ? data->_turnSpeedMoving : 0.0f;
}

float Character::GetTurnAttackSpeed() {
    CharacterData* data = CharacterDataInstance();
    return data ? data->_turnSpeedAttack : 0.0f;
}

CharacterData::MovingType Character::MovingType() {
    CharacterData* data = CharacterDataInstance();
    return data ? data->_moveType : CharacterData::MovingType::Walk;
}

void Character::MovingType(CharacterData::MovingType type) {
    if (CharacterData* data = CharacterDataInstance()) data->_moveType = type;
    // The movement component is told separately; changing the record alone would not reach it.
    RefreshMoving();
}

const std::vector<AbilityBase*>& Character::PickedAbilities() {
    // Static, because the method returns a reference and needs something that outlives the call
    // when there is no data.
    static const std::vector<AbilityBase*> none;
    CharacterData* data = CharacterDataInstance();
    return data ? data->pickedAbilities : none;
}

const ModifierList& Character::Modifiers() {
    static const ModifierList none;
    CharacterData* data = CharacterDataInstance();
    return data ? data->_modifiers : none;
}

// ---- animation ----

bool Character::AnimDeath() const {
    return _bodyAnimator && _bodyAnimator->GetBool(AnimDeathId);
}

void Character::AnimDeath(bool value) {
    if (_bodyAnimator) _bodyAnimator->SetBool(AnimDeathId, value);
}

bool Character::AnimWalk() const {
    return _bodyAnimator && _bodyAnimator->GetBool(AnimWalkId);
}

void Character::AnimWalk(bool value) {
    if (_bodyAnimator) _bodyAnimator->SetBool(AnimWalkId, value);
}

void Character::SetHurtTrigger() {
    if (_bodyAnimator) _bodyAnimator->SetTrigger(AnimHurtId);
    if (_generalAnimator) _generalAnimator->SetTrigger(AnimHurtId);
}

void Character::SetTeleportVFX(float value) {
    if (_bodyAnimator) _bodyAnimator->SetFloat(AnimTeleportVFXId, value);
}

// ---- health ----

void Character::TakeDamage(Character* source, int amount, const engine::Vector3& /*hitVector*/,
                           bool critical) {
    if (Dead) return;
    // Stored before the health changes, because Die, reached through SetNewHealth, passes it to
    // the listeners and credits it with the kill.
    _lastDamageSource = source;
    // Runs while the health still has its value from before the hit.
    OnDamageTaken(source);
    SetNewHealth(Health() - amount, true, critical);
    SetHurtTrigger();
}

void Character::Headshot(Character* source, float /*hitVector*/) {
    if (Dead) return;
    _lastDamageSource = source;
    OnDamageTaken(source);
    // Kills whatever health is left.
    SetNewHealth(0, true, false);
    SetHurtTrigger();
    // The label and the camera shake are only for headshots on characters other than the player.
    if (IsPlayer()) return;
    ShowFloatingText("HEADSHOT", true);
    ShakeCameraOnHeadshot();
}

void Character::SetNewHealth(int value, bool animate, bool critical) {
    if (Dead) return;
    CharacterData* data = CharacterDataInstance();
    if (!data) return;
    // The inner max keeps the upper bound from dropping below 0, since clamp is undefined when its
    // bounds are reversed.
    value = std::clamp(value, 0, std::max(data->_maxHealth, 0));
    const int old = data->CurrentHealth();
    data->SetCurrentHealth(value);
    // Shows the real change after clamping: a hit of 30 at health 20 shows "-20", and healing at
    // full health shows nothing.
    if (animate && value != old) ShowFloatingText(std::to_string(value - old), critical);
    if (data->CurrentHealth() <= 0) Die();
}

void Character::Heal(int amount) {
    SetNewHealth(Health() + amount, true, false);
}

void Character::IncreaseMaxHealth(int amount) {
    // The maximum goes up first, or the heal would be clamped to the old one: 100 of 100 raised by
    // 20 becomes 120 of 120.
    if (CharacterData* data = CharacterDataInstance()) data->_maxHealth += amount;
    Heal(amount);
}

void Character::RegisterHeadShot() {
    _latestHeadShotTime = engine::Time::time;
}

void Character::OnDamageTaken(Character* /*source*/) {}

void Character::ShowFloatingText(const std::string& /*text*/, bool /*critical*/) {}

void Character::ShakeCameraOnHeadshot() {
    CameraController::Shake(CameraShakePresets::ShakeType::Headshot);
}

// ---- death ----

void Character::Die() {
    // Set before the listeners run, so damage or healing they cause returns early and Die is not
    // entered a second time.
    Dead = true;
    AnimDeath(true);
    // The killer is the source of the latest hit and can be null. It is kept between hits, so a
    // later SetNewHealth to zero still names that source.
    OnDie.Raise(this, _lastDamageSource.get());
    if (_characterController) _characterController->SetEnabled(false);
    if (Character* killer = _lastDamageSource.get()) killer->OnKilledSomeone();
    // A death effect, once effects exist, removes the body when it triggers; without one the body
    // goes after a delay.
    engine::Destroy(gameObject(), DestroyDelayAfterDeath);
}

void Character::OnKilledSomeone() {
    ModifierBloodthirst* bloodthirst = nullptr;
    // Without this modifier a kill heals nothing. The amount is a fraction of this character's own
    // maximum health: 0.25 of 10 is 2.5, which rounds to 2, while 0.25 of 30 is 7.5 and rounds to
    // 8.
    if (!AbilityExtensions::TryGetByType(Modifiers(), bloodthirst)) return;
    // Nearest integer, halves to even (the default rounding mode).
    Heal(static_cast<int>(std::lrint(static_cast<double>(bloodthirst->hpHealAmountPercent) * MaxHealth())));
}

// ---- abilities and weapons ----

void Character::ApplyModifiers(const ModifierList& modifiers) {
    CharacterData* data = CharacterDataInstance();
    if (!data) return;
    // The whole list is recorded before the first Activate, so each modifier finds the others
    // already in place. Null entries are recorded too, so code that walks the list must expect
    // them.
    data->_modifiers.insert(data->_modifiers.end(), modifiers.begin(), modifiers.end());
    for (const auto& modifier : modifiers) {
        if (modifier) modifier->Activate(*this);
    }
}

void Character::AddAbility(AbilityBase* ability) {
    CharacterData* data = CharacterDataInstance();
    if (!ability || !data) return;
    // Has to be checked before the push, after which the ability would always be found. The list
    // gets one entry per pick, duplicates included.
    const bool pickedBefore = std::find(data->pickedAbilities.begin(), data->pickedAbilities.end(),
                                        ability) != data->pickedAbilities.end();
    data->pickedAbilities.push_back(ability);
    // The first pick applies the first-time modifiers, and later picks apply the regular ones.
    // Three picks give the first-time set once and the regular set twice, or three times when
    // alwaysApplyNonFirstTimeModifiers is set.
    if (!pickedBefore) ApplyModifiers(ability->firstTimeModifiers);
    if (pickedBefore || ability->alwaysApplyNonFirstTimeModifiers) ApplyModifiers(ability->modifiers);
    // Comes after the modifiers are in the record, so that movement and weapons pick up the new
    // state.
    RefreshMoving();
    RefreshWeapons();
}

CharacterData::WeaponModifiers& Character::GetWeaponModifiers(const WeaponBase& weapon) {
    CharacterData* data = CharacterDataInstance();
    // The method returns a reference and so cannot report missing data in any other way.
    if (!data) throw std::logic_error(name() + " has no character data for weapon modifiers");
    // Asked before the record is created, so the weapon's own modifiers are copied in just once.
    // Records go by weapon name, so two weapons of the same name share one.
    const bool existed = data->HasWeaponModifiers(weapon.WeaponName());
    CharacterData::WeaponModifiers& record = data->GetOrCreateWeaponModifiers(weapon.WeaponName());
    if (!existed) {
        const ModifierList& own = weapon.BaseModifiers();
        record.modifiers.insert(record.modifiers.end(), own.begin(), own.end());
    }
    return record;
}

Weapon_Melee* Character::MeleeWeapon() {
    // A found weapon is remembered; a failed search is repeated on the next call.
    if (_meleeWeapon) return _meleeWeapon.get();
    _meleeWeapon = GetWeaponByType<Weapon_Melee>();
    return _meleeWeapon.get();
}

WeaponBase* Character::MainWeapon() {
    if (_mainWeapon) return _mainWeapon.get();
    // With a single weapon the melee weapon doubles as the main one. With more, the first that is
    // not the melee weapon is taken, in the order Awake collected them.
    if (_weapons.size() == 1) {
        _mainWeapon = static_cast<WeaponBase*>(MeleeWeapon());
        return _mainWeapon.get();
    }
    WeaponBase* melee = MeleeWeapon();
    for (const auto& weapon : _weapons) {
        if (weapon && weapon.get() != melee) {
            _mainWeapon = weapon.get();
            break;
        }
    }
    return _mainWeapon.get();
}

WeaponBase* Character::SecondaryWeapon() {
    if (_secondaryWeapon) return _secondaryWeapon.get();
    WeaponBase* melee = MeleeWeapon();
    WeaponBase* main = MainWeapon();
    for (const auto& weapon : _weapons) {
        // Skips both weapons already assigned: from melee, A and B the main weapon is A and this
        // one is B. With only melee and A the result is null.
        if (weapon && weapon.get() != melee && weapon.get() != main) {
            _secondaryWeapon = weapon.get();
            break;
        }
    }
    return _secondaryWeapon.get();
}

void Character::MoveTo(const engine::Vector3& target) {
    // Ends the main weapon's fire before the character sets off.
    if (WeaponBase* main = MainWeapon()) main->CancelFire();
    if (characterMovement) characterMovement->PathMove(GetMoveSpeed(), GetTurnMovingSpeed(), target);
    AnimWalk(true);
}

void Character::RefreshMoving() {
    if (characterMovement) characterMovement->SetMovingType(MovingType());
}

void Character::RefreshWeapons() {
    for (const auto& weapon : _weapons) {
        if (weapon) weapon->RefreshModifiers();
    }
}

void Character::Refresh() {
    RefreshMoving();
    RefreshWeapons();
}

void Character::Setup() {
    _generalAnimator = GetComponent<engine::Animator>();
    // Cleared first, so that running Setup again does not keep an old animator when no second one
    // is found.
    _bodyAnimator.reset();
    for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true)) {
        // The search can return the general animator too, so the first different one becomes the
        // body animator.
        if (animator != _generalAnimator.get()) {
            _bodyAnimator = animator;
            break;
        }
    }
    _characterController = GetComponent<engine::CharacterController>();
    _characterCanvas = GetComponentInChildren<CharacterCanvas>(true);
}

// ---- lifecycle ----

void Character::Awake() {
    _weapons.clear();
    for (WeaponBase* weapon : GetComponentsInChildren<WeaponBase>()) _weapons.emplace_back(weapon);
    // Only fills references that are still empty; those already assigned are kept.
    if (!_generalAnimator) _generalAnimator = GetComponent<engine::Animator>();
    if (!_characterController) _characterController = GetComponent<engine::CharacterController>();
    // Can be the first request for the live data, which then creates it, so the canvas receives
    // the same record that later damage changes.
    if (_characterCanvas) _characterCanvas->Init(CharacterDataInstance());
    characterMovement = GetComponent<CharacterMovement>();
    // Registers last, when the weapons and components have been looked up.
    LevelController::AddCharacter(this);
}

void Character::Start() {
    // Init goes first, so that both refreshes take in what it changed.
    Init();
    RefreshMoving();
    RefreshWeapons();
}

void Character::OnDestroy() {
    // Listeners get a pointer to an object that is being destroyed and must not keep it.
    OnCharacterDestroy.Raise(this);
}

HM_REGISTER(Character);
