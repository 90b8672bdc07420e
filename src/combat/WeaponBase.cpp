/*
 * Runs a weapon's attack cycle from wind-up through volley to cooldown, and builds each volley's
 * projectiles from the current modifiers. PrepareToFire starts the animation and sets Preparing; a
 * separate call to Fire ends that phase, rolls the headshot token, fires the first volley and
 * schedules delayed ones. The owner's general and weapon-specific modifiers are merged into one
 * list that decides directions, extra arrows and what the projectiles carry. Several methods share
 * scratch lists kept by the weapon, so a returned reference holds its contents only until the next
 * call that refills it.
 */
#include "combat/WeaponBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "characters/Character.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityExtensions.h"
#include "combat/IAttackSpeedModifier.h"
#include "combat/IProjectileModifier.h"
#include "combat/ModifierAdditionalArrow.h"
#include "combat/ModifierFireAtTarget.h"
#include "combat/ModifierFireInDirection.h"
#include "combat/ModifierHeadShot.h"
#include "combat/ModifierMultiShot.h"
#include "combat/ProjectileBase.h"
#include "combat/WeaponAnimator.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/pool/Pools.h"
#include "presentation/AudioController.h"
#include "util/DVector3.h"
#include "util/LayerUtils.h"
#include "world/SpawnsRoot.h"

namespace {
// Additional arrows count for a direction whose angle differs by less than this.
constexpr float SameAngle = 0.001f;

// A null entry is skipped too, since dynamic_cast of a null pointer gives null.
template <typename Counted>
int CountArrows(const ModifierList& modifiers, Counted counted) {
    int count = 0;
    for (const auto& modifier : modifiers) {
        const auto* arrow = dynamic_cast<const ModifierAdditionalArrow*>(modifier.get());
        if (arrow && counted(*arrow)) ++count;
    }
    return count;
}

int ArrowsAt(const ModifierList& modifiers, float angle) {
    return CountArrows(modifiers, [angle](const ModifierAdditionalArrow& arrow) {
        return std::abs(arrow.angle - angle) < SameAngle;
    });
}

int ArrowsBelow(const ModifierList& modifiers, float angle) {
    return CountArrows(modifiers,
                       [angle](const ModifierAdditionalArrow& arrow) { return arrow.angle < angle; });
}
}  // namespace

void WeaponBase::DescribeFields(engine::FieldTable<WeaponBase>& f) {
    f.Field("_weaponName", &WeaponBase::_weaponName)
        .Field("_cancelIfHitImpact", &WeaponBase::_cancelIfHitImpact)
        .Field("_cooldownTime", &WeaponBase::_cooldownTime)
        .Field("_unsuccessfulAttackCooldownTime", &WeaponBase::_unsuccessfulAttackCooldownTime)
        .Field("_attackDistance", &WeaponBase::_attackDistance)
        .Field("_damage", &WeaponBase::_damage)
        .Field("_projectileSpeed", &WeaponBase::_projectileSpeed)
        .Field("_projectileHitImpactForce", &WeaponBase::_projectileHitImpactForce)
        .Field("_additionalProjectilesOffset", &WeaponBase::_additionalProjectilesOffset)
        .Field("_projectileSource", &WeaponBase::_projectileSource)
        .Field("_onFireSound", &WeaponBase::_onFireSound)
        .Field("_projectileBase", &WeaponBase::_projectileBase)
        .Field("_projectileSuper", &WeaponBase::_projectileSuper)
        .Field("modifiers", &WeaponBase::modifiers);
}

void WeaponBase::Awake() {
    character = GetComponentInParent<Character>();
    _weaponAnimator = GetComponent<::WeaponAnimator>();
    UserIsPlayer = dynamic_cast<PlayerCharacter*>(character.get()) != nullptr;
    // With the weapon itself as source, turning the source towards a target also turns the
    // weapon's forward; PerformFiring depends on its order of steps for this case.
    if (!_projectileSource) _projectileSource = transform();
}

void WeaponBase::Update() {
    RefreshCooldown();
}

// ---- properties ----

const engine::Prefab* WeaponBase::ProjectileTemplate() const {
    // Looked up again for each projectile, so a delayed volley follows the charge state at its own
    // time. A character that is not a player gets the base template.
    if (auto* player = dynamic_cast<PlayerCharacter*>(character.get())) {
        PlayerCharacterData* data = player->PlayerCharacterData();
        if (data && data->IsChargeSpending()) return _projectileSuper;
    }
    return _projectileBase;
}

bool WeaponBase::PreparingOrFiring() const {
    // The flag covers the time before the animator enters its fire state, and the state covers
    // what is left of the animation after Fire has cleared the flag.
    return Preparing || (_weaponAnimator && _weaponAnimator->FiringAnimatorStateInProgress());
}

void WeaponBase::CanFire(bool value) {
    // Without this check, repeated calls with false would reach CancelFire each time and, on a
    // weapon with no animator, restart the cooldown.
    if (value == _canFire) return;
    _canFire = value;
    if (value) {
        if (_weaponAnimator) _weaponAnimator->Cancelled(false);
    } else {
        CancelFire();
    }
}

// ---- modifiers ----

ModifierList WeaponBase::GetModifiers() const {
    // Returns a copy, which stays valid when the scratch list behind CurrentModifiers is refilled.
    return CurrentModifiers();
}

const ModifierList& WeaponBase::CurrentModifiers() const {
    // Each call rebuilds the same list, so code looping over the result must not call this again,
    // directly or through another method.
    _modifierScratch.clear();
    Character* owner = Owner();
    if (!owner) {
        // The weapon's own field counts only without an owner; with one, the owner's records are
        // used instead.
        _modifierScratch.insert(_modifierScratch.end(), modifiers.begin(), modifiers.end());
        return _modifierScratch;
    }
    const ModifierList& general = owner->Modifiers();
    const ModifierList& own = owner->GetWeaponModifiers(*this).modifiers;
    // General modifiers come before the weapon's own, and this order matters wherever the first
    // match wins, as with the additional arrow multiplier.
    _modifierScratch.insert(_modifierScratch.end(), general.begin(), general.end());
    _modifierScratch.insert(_modifierScratch.end(), own.begin(), own.end());
    return _modifierScratch;
}

void WeaponBase::AddModifiers(const ModifierList& added) {
    // Without an owner there is no record to extend, so the added modifiers are dropped and only
    // the refresh runs.
    if (Character* owner = Owner()) {
        ModifierList& record = owner->GetWeaponModifiers(*this).modifiers;
        record.insert(record.end(), added.begin(), added.end());
    }
    RefreshModifiers();
}

void WeaponBase::RemoveModifiers(const ModifierList& removed) {
    if (Character* owner = Owner()) {
        ModifierList& record = owner->GetWeaponModifiers(*this).modifiers;
        // Each entry removes one match at most, so a modifier added twice must be removed twice.
        // The list passed in must not be the record itself, because the record changes during the
        // loop.
        for (const auto& modifier : removed) {
            auto found = std::find(record.begin(), record.end(), modifier);
            if (found != record.end()) record.erase(found);
        }
    }
    RefreshModifiers();
}

void WeaponBase::RefreshModifiers() {
    // Starts again from 1, so repeated refreshes do not pile up. A cooldown already running keeps
    // its length, as the multiplier is read when a cooldown is set.
    _cooldownTimeMultiplier = 1.0f;
    for (const auto& modifier : CurrentModifiers()) {
        if (auto* attackSpeed = dynamic_cast<const IAttackSpeedModifier*>(modifier.get()))
            ApplyAttackSpeedMultiplier(attackSpeed->AttackSpeedModifier());
    }
}

void WeaponBase::ApplyAttackSpeedMultiplier(float multiplier) {
    // Gains add up instead of multiplying: 1.2 and 1.3 give 1 - 0.2 - 0.3 = 0.5, which turns a
    // cooldown of 2 seconds into 1.
    _cooldownTimeMultiplier += 1.0f - multiplier;
}

// ---- the firing cycle ----

void WeaponBase::PrepareToFire(Character* target) {
    if (!_canFire || Preparing || CooldownTimeLeft > 0.0f) return;
    // A null target keeps the one chosen before.
    if (target) Target = target;
    SetLastAttackStartTime();
    Preparing = true;
    if (_weaponAnimator) {
        // Fire treats a set cancel flag as an aborted shot, so a flag left by an earlier cancel is
        // cleared before the animation is triggered.
        _weaponAnimator->Cancelled(false);
        _weaponAnimator->TriggerFireAnimation();
    }
}

void WeaponBase::CancelFire() {
    // The animator's flag also marks a cancel already done, so repeated cancels do not restart the
    // cooldown.
    if (_weaponAnimator && _weaponAnimator->Cancelled()) return;
    Preparing = false;
    if (_weaponAnimator) _weaponAnimator->Cancelled(true);
    SetCooldown(false);
    SetLastAttackEndTime(false);
}

bool WeaponBase::Fire() {
    Preparing = false;
    Character* target = Target.get();
    if ((_weaponAnimator && _weaponAnimator->Cancelled()) || !target || target->Dead) {
        OnFired();
        return false;
    }
    // Rolled once, before the first volley, because CreateProjectile hands the current token to
    // each projectile it initialises.
    CreateHeadshotToken();
    OnPreFire();
    PerformFiring(1.0f);
    int shot = 0;
    // This loop walks the shared scratch list, so its body must not call CurrentModifiers before
    // the loop ends.
    for (const auto& modifier : CurrentModifiers()) {
        const auto* multiShot = dynamic_cast<const ModifierMultiShot*>(modifier.get());
        if (!multiShot) continue;
        ++shot;
        // Each multi-shot modifier adds one volley, and its delay is multiplied by its position:
        // two with a delay of 0.1 fire at 0.1 and 0.2 seconds.
        StartRoutine(PerformFiringDelayed(multiShot->delayBetweenShots * static_cast<float>(shot), 1.0f));
    }
    OnFired();
    return true;
}

void WeaponBase::OnFired() {
    Preparing = false;
    SetCooldown(true);
    SetLastAttackEndTime(true);
    // Raised after the cooldown and end time are set, so listeners see the finished state.
    OnFiredEvent.Raise();
    if (_onFireSound) AudioController::PlaySound(_onFireSound, 1.0f);
}

engine::Routine WeaponBase::PerformFiringDelayed(float delay, float debuffDamageMultiplier) {
    // After the wait, the volley uses the modifiers, target and headshot token of that moment, not
    // those present when Fire ran.
    co_await engine::WaitSeconds{delay};
    PerformFiring(debuffDamageMultiplier);
}

void WeaponBase::PerformFiring(float debuffDamageMultiplier) {
    // Runs for each volley, delayed ones included, whereas OnPreFire runs once per successful
    // Fire.
    OnFire();
    // A copy: a hit inside this volley may change the owner's modifiers. Kept by the weapon (a
    // delayed shot of a multi-shot runs outside any other volley, so one list serves).
    ModifierList& all = _volleyModifiers;
    // Creating a projectile refills this scratch list through AddModifiersToProjectile, which is
    // another reason the loops below need their own copy.
    const ModifierList& current = CurrentModifiers();
    all.assign(current.begin(), current.end());
    const ModifierAdditionalArrow* firstArrow = nullptr;
    for (const auto& modifier : all) {
        if ((firstArrow = dynamic_cast<const ModifierAdditionalArrow*>(modifier.get()))) break;
    }
    const float arrowMultiplier = firstArrow ? firstArrow->damageMultiplier : 1.0f;

    for (const auto& modifier : all) {
        const auto* direction = dynamic_cast<const ModifierFireInDirection*>(modifier.get());
        if (!direction) continue;
        for (float angle : direction->angles) {
            const int extra = ArrowsAt(all, angle);
            for (ProjectileBase* projectile : CreateProjectilesInDirectionFromForward(angle, extra + 1)) {
                projectile->ApplyDamageMultiplier(direction->damageMultiplier * debuffDamageMultiplier);
                // The first arrow modifier's factor is applied once per extra arrow, to the whole
                // row. With two extras, a factor of 0.8 and no other multipliers, three
                // projectiles each deal 1 - 0.2 - 0.2 = 0.6 of their damage.
                for (int i = 0; i < extra; ++i) projectile->ApplyDamageMultiplier(arrowMultiplier);
            }
        }
    }

    for (const auto& modifier : all) {
        if (!dynamic_cast<const ModifierFireAtTarget*>(modifier.get())) continue;
        Character* target = Target.get();
        if (!target || !ProjectileTemplate() || !_projectileSource) continue;
        const int extra = ArrowsBelow(all, SameAngle);
        const engine::Vector3 direction = GetDirectionToTarget(target);
        const engine::Quaternion look = engine::Quat::LookRotation(direction, engine::Axis::Up);
        // The row is offset along the source's local x axis, so the source must face the target
        // for the projectiles to spread across the line of fire.
        _projectileSource->SetRotation(look);
        // Converts the aim to a turn from the weapon's forward: a target yaw of 90 and a forward
        // yaw of 60 give 30. Forward must be read after the source has turned. If the source is
        // the weapon itself, forward already faces the target and the angle is 0; measured
        // earlier, the turn would be applied twice.
        const float angle =
            engine::Quat::ToEuler(look).y -
            engine::Quat::ToEuler(engine::Quat::LookRotation(transform()->forward(), engine::Axis::Up)).y;
        for (ProjectileBase* projectile : CreateProjectilesInDirectionFromForward(angle, extra + 1)) {
            for (int i = 0; i < extra; ++i) projectile->ApplyDamageMultiplier(arrowMultiplier);
        }
    }
}

const std::vector<ProjectileBase*>& WeaponBase::CreateProjectilesInDirectionFromForward(float angle,
                                                                                        int count) {
    // The result is a shared list that the next call clears. Projectiles that could not be created
    // are left out, so it may be shorter than count.
    std::vector<ProjectileBase*>& made = _volleyScratch;
    made.clear();
    if (count <= 0) return made;
    const engine::Vector3 direction =
        engine::Quat::AngleAxis(angle, engine::Axis::Up) * transform()->forward();
    for (int i = 0; i < count; ++i) {
        if (ProjectileBase* projectile =
                CreateProjectile(ProjectileTemplate(), direction, GetProjectileSourceOffset(i, count)))
            made.push_back(projectile);
    }
    return made;
}

engine::Vector3 WeaponBase::GetProjectileSourceOffset(int index, int count) const {
    engine::Transform* source = _projectileSource.get();
    if (!source) return engine::Vector3(0.0f);
    const float s = _additionalProjectilesOffset;
    // Centres the row on the source: with spacing 1 and count 3 the offsets are -1, 0 and 1, with
    // count 2 they are -0.5 and 0.5, and a single projectile gets 0.
    const float x = s * 0.5f - static_cast<float>(count) * 0.5f * s + s * static_cast<float>(index);
    // Subtracting the position leaves a world-space offset that still follows the source's
    // rotation and scale.
    return source->TransformPoint({x, 0.0f, 0.0f}) - source->position();
}

ProjectileBase* WeaponBase::CreateProjectile(const engine::Prefab* projectileTemplate,
                                             const engine::Vector3& direction,
                                             const engine::Vector3& sourceOffset) {
    if (!_projectileSource) {
        engine::Debug::LogException("NullReferenceException: projectileSource");
        return nullptr;
    }
    if (!projectileTemplate) {
        engine::Debug::LogException(
            "ArgumentNullException: Value cannot be null. Parameter name: projectileTemplate");
        return nullptr;
    }
    engine::GameObject* object = engine::Pools::Spawn(
        projectileTemplate, _projectileSource->position() + sourceOffset,
        engine::Quat::LookRotation(direction, engine::Axis::Up), SpawnsRoot::Get("Projectiles"));
    auto* projectile = object ? object->GetComponent<ProjectileBase>() : nullptr;
    if (!projectile) {
        // The object came from the pool, so it is handed back before giving up; otherwise it would
        // stay active in the scene.
        if (object) engine::Pools::Despawn(object);
        engine::Debug::LogException("The template " + projectileTemplate->resourcePath() +
                                    " has no projectile");
        return nullptr;
    }
    // The template's own name, without the clone mark (a reused one carries its last debug name).
    const auto& definition = projectileTemplate->definition();
    // Each level is checked before it is indexed, so an incomplete definition just leaves the
    // object's name as it is.
    if (definition.contains("objects") && !definition["objects"].empty() &&
        definition["objects"][0].contains("name") && definition["objects"][0]["name"].is_string())
        object->AssignName(definition["objects"][0]["name"].get_ref<const std::string&>());
    // Done before Init, so that Init runs with the modifiers already in the projectile's list.
    AddModifiersToProjectile(*projectile);
    projectile->Init(character.get(), direction, _damage, static_cast<float>(_projectileSpeed),
                     _projectileHitImpactForce, headshotToken);
    return projectile;
}

void WeaponBase::AddModifiersToProjectile(ProjectileBase& projectile) const {
    for (const auto& modifier : CurrentModifiers()) {
        // Appends without clearing, so it relies on a pooled projectile coming back with an empty
        // list.
        if (dynamic_cast<const IProjectileModifier*>(modifier.get()))
            projectile.ModifiersList.push_back(modifier);
    }
}

void WeaponBase::CreateHeadshotToken() {
    // Releasing the old token first keeps a failed roll from reusing it, and lets
    // FreeHeadshotToken recycle it once no projectile holds it.
    headshotToken.reset();
    ModifierHeadShot* headShot = nullptr;
    if (!AbilityExtensions::TryGetByType(CurrentModifiers(), headShot)) return;
    // The chance depends on the time since the character's latest headshot; without a character,
    // the whole game time counts.
    const float sinceLast = engine::Time::time - (character ? character->LatestHeadShotTime() : 0.0f);
    if (engine::Random::Value() < headShot->chanceFunction.Evaluate(sinceLast))
        headshotToken = FreeHeadshotToken();
}

std::shared_ptr<HeadshotToken> WeaponBase::FreeHeadshotToken() {
    for (const auto& token : _headshotTokens) {
        // A count of 1 means only this list holds the token. Resetting one that a projectile still
        // shares would change that projectile's state in flight.
        if (token.use_count() != 1) continue;
        *token = HeadshotToken();
        return token;
    }
    // The list grows only when every token is in use, so its size follows the largest number held
    // at once.
    return _headshotTokens.emplace_back(std::make_shared<HeadshotToken>());
}

void WeaponBase::OnCharacterDamageTaken() {
    if (_cancelIfHitImpact) CancelFire();
}

// ---- cooldown ----

float WeaponBase::GetCooldownTime(bool success) const {
    return (success ? _cooldownTime : _unsuccessfulAttackCooldownTime) * _cooldownTimeMultiplier;
}

void WeaponBase::SetCooldown(bool success) {
    CooldownTimeLeft = GetCooldownTime(success);
}

void WeaponBase::RefreshCooldown() {
    // Counts down until the value falls below zero, then stops. With 0.05 left and frames of 0.02
    // it goes 0.03, 0.01, -0.01 and stays there, which PrepareToFire accepts as ready.
    if (CooldownTimeLeft >= 0.0f) CooldownTimeLeft -= engine::Time::deltaTime;
}

void WeaponBase::SetLastAttackStartTime() {
    LastAttackStartTime = engine::Time::time;
}

void WeaponBase::SetLastAttackEndTime(bool success) {
    (success ? LastSuccessfulAttackEndTime : LastUnsuccessfulAttackEndTime) = engine::Time::time;
}

// ---- reach ----

bool WeaponBase::CanReachTarget(Character* target) {
    // Checks distance and the way from the character to the projectile source; obstacles between
    // weapon and target are left to IsObstacleBetweenMeAndTarget.
    return !IsTargetTooFar(target) && !IsAnythingBetweenMeAndProjectileSource();
}

bool WeaponBase::IsTargetTooFar(Character* target) const {
    // A missing target or source counts as out of reach, so callers need no null check of their
    // own.
    if (!target || !_projectileSource) return true;
    return DVector3::Distance(_projectileSource.get(), target->transform()) > _attackDistance;
}

bool WeaponBase::IsAnythingBetweenMeAndProjectileSource() const {
    if (!character || !_projectileSource) return false;
    // Cast from the character's centre, to catch a source that pokes through a wall while the
    // character stands on the other side.
    return engine::Physics::Linecast(character->Center(), _projectileSource->position(), nullptr,
                                     LayerUtils::GetProjectilesLayerMask(UserIsPlayer).value);
}

bool WeaponBase::IsObstacleBetweenMeAndTarget(Character* target, bool canPassObstacles) const {
    if (!target) return true;
    engine::RaycastHit hit;
    // A cast that hits nothing also counts as blocked: the answer is false only when the first
    // thing hit is the target itself.
    if (!engine::Physics::Linecast(transform()->position(), target->Center(), &hit,
                                   ProjectileBase::GetProjectileMask(UserIsPlayer, canPassObstacles).value,
                                   engine::QueryTriggerInteraction::Ignore))
        return true;
    engine::GameObject* object = hit.gameObject();
    // The collider may sit on a child object, so the Character is searched for up through the
    // parents.
    return !(object && object->GetComponentInParent<Character>() == target);
}

// The target must not be null. Its transform position is used here, not the centre that the
// obstacle check aims at.
engine::Vector3 WeaponBase::GetDirectionToTarget(const Character* target) const {
    return GetDirectionToTarget(target->transform()->position());
}

engine::Vector3 WeaponBase::GetDirectionToTarget(const engine::Vector3& point) const {
    return engine::Vec3::Normalized(point - transform()->position());
}

HM_REGISTER(WeaponBase);
