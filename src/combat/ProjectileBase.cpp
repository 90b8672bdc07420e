/*
 * Flies a projectile in a straight line and turns what it meets into damage, a ricochet, a
 * pass-through or its end. Modifiers must be added before Init, which folds them into the damage
 * multipliers and the obstacle flag. Each Update casts a line ahead in Move, hands a hit to
 * OnSomethingHit and then runs the lifetime down. Ending goes through DestroyProjectile, which
 * destroys a plain instance and returns a pooled one. OnSpawned and OnDespawned both reset the
 * per-flight state, so a reused instance starts like a new one.
 */
#include "combat/ProjectileBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <limits>

#include "characters/Character.h"
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "combat/IBaseDamageModifier.h"
#include "combat/ModifierShootThroughObstacles.h"
#include "combat/ProjectileEnemyRicochet.h"
#include "combat/ProjectileModifierCriticalHits.h"
#include "combat/ProjectileShootThrough.h"
#include "combat/ProjectileWallRicochet.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/pool/Pools.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/AudioController.h"
#include "presentation/CameraController.h"
#include "util/LayerUtils.h"
#include "world/SpawnsRoot.h"

// Puts the shot counter back to 0, so numbering starts afresh after a static reset.
struct ProjectileBaseState {
    static void Reset() { ProjectileBase::_id = 0; }
};

namespace {
// The initialiser exists for its side effect: it registers the reset while static objects are
// being set up.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&ProjectileBaseState::Reset);
    return true;
}();

constexpr float CriticalHitShakeForce = 0.5f;
constexpr float SurfaceClearance = 0.001f;
}  // namespace

void ProjectileBase::DescribeFields(engine::FieldTable<ProjectileBase>& f) {
    f.Field("_lifetime", &ProjectileBase::_lifetime)
        .Field("_radius", &ProjectileBase::_radius)
        .Field("_trails", &ProjectileBase::_trails)
        .Field("_hitTemplate", &ProjectileBase::_hitTemplate);
}

// ---- set-up ----

void ProjectileBase::Init(Character* characterSource, const engine::Vector3& direction, int initialDamage,
                          float initialSpeed, float hitImpactForce,
                          std::shared_ptr<HeadshotToken> headshotToken) {
    _characterSource = characterSource;
    // Decides which layers the shot collides with and whether its critical hits shake the camera.
    UserIsPlayer = dynamic_cast<PlayerCharacter*>(characterSource) != nullptr;
    SetDirection(direction);
    _headshotToken = std::move(headshotToken);
    _initialDamage = initialDamage;
    _initialSpeed = initialSpeed;
    _hitImpactForce = hitImpactForce;
    // ResetFlight leaves this at 0, so Init must follow OnSpawned; without it a pooled shot would
    // expire in its first update.
    _lifetimeLeft = _lifetime;
    RefreshModifiers();
    // Taken here and not when the name is built, so the numbers follow the order of Init calls.
    _debugNumber = _id++;
}

// Named before its first frame (Start, or the first update of a reused one), numbered in the
// order the shots were made. Formatted into a string the projectile keeps: no allocation on reuse.
void ProjectileBase::SetDebugName() {
    _named = true;
    // Covers a projectile that reaches its first frame without Init.
    if (_debugNumber < 0) _debugNumber = _id++;
    const std::string& name = gameObject()->name();
    _nameScratch.clear();
    fmt::format_to(
        std::back_inserter(_nameScratch), "{} ({}) dmg: {} crit: {} #{}", name,
        CharacterSource() ? std::string_view(CharacterSource()->gameObject()->name()) : std::string_view(),
        _initialDamage, IsCritical ? "True" : "False", _debugNumber);
    gameObject()->AssignName(_nameScratch);
}

// Only extends the list; the multipliers and CanPassObstacles stay as they are until
// RefreshModifiers runs.
void ProjectileBase::AddModifiers(const ModifierList& modifiers) {
    ModifiersList.insert(ModifiersList.end(), modifiers.begin(), modifiers.end());
}

void ProjectileBase::RefreshModifiers() {
    _damageCriticalMultiplier = 1.0f;
    _damageBuffsMultiplier = 1.0f;
    for (const auto& modifier : ModifiersList) {
        // IBaseDamageModifier is unrelated to ModifierBase by inheritance, so this is a cross-cast
        // that succeeds for modifiers implementing both.
        if (auto* base = dynamic_cast<const IBaseDamageModifier*>(modifier.get()))
            ApplyDamageMultiplier(base->BaseDamageModifier());
    }
    float chance = 0.0f, extra = 0.0f;
    for (const auto& modifier : ModifiersList) {
        const auto* critical = dynamic_cast<const ProjectileModifierCriticalHits*>(modifier.get());
        if (!critical) continue;
        // Several critical modifiers merge into one roll. Chances 0.1 and 0.2 with multipliers 2
        // and 1.5 give a chance of 0.3 and a critical multiplier of 1 + 1 + 0.5 = 2.5.
        chance += critical->chance;
        extra += critical->criticalDamageMultiplier - 1.0f;
    }
    // The roll is made even when the chance is 0, and the strict comparison then fails.
    if (engine::Random::Value() < chance) {
        IsCritical = true;
        _damageCriticalMultiplier = 1.0f + extra;
    }
    ModifierShootThroughObstacles* shootThrough = nullptr;
    CanPassObstacles = TryGetModifier(shootThrough);
}

// Bonuses add up instead of compounding: starting from 1, a multiplier of 1.5 gives 1.5 and a
// further 1.2 gives 1.7, not 1.8. The lower bound keeps stacked penalties from making damage
// negative.
void ProjectileBase::ApplyDamageMultiplier(float multiplier) {
    _damageBuffsMultiplier =
        std::clamp(_damageBuffsMultiplier + multiplier - 1.0f, 0.0f, std::numeric_limits<float>::max());
}

// Buffs and the critical multiplier do compound with each other, and rounding happens once at the
// end: 1.5 * 20 * 2 = 60.
int ProjectileBase::GetFinalDamage() const {
    return engine::Mathf::RoundToInt(_damageBuffsMultiplier * static_cast<float>(_initialDamage) *
                                     _damageCriticalMultiplier);
}

engine::LayerMask ProjectileBase::GetProjectileMask(bool userIsPlayer, bool canPassObstacles) {
    engine::LayerMask mask = LayerUtils::GetProjectilesLayerMask(userIsPlayer);
    // Exclusive-or clears the obstacle bits provided they are set in the projectile mask, so that
    // mask must contain all the obstacle layers.
    if (canPassObstacles) mask.value ^= GameManager::GameSettings()->ObstaclesLayerMask().value;
    return mask;
}

// ---- direction ----

void ProjectileBase::SetDirection(const engine::Vector3& direction) {
    Direction(engine::Vec3::Normalized(direction));
}

// Stores the vector as given, so callers pass a normalized one; otherwise the speed would scale
// with its length. A zero vector keeps the old rotation, since it has no direction to look along.
void ProjectileBase::Direction(const engine::Vector3& direction) {
    _direction = direction;
    if (engine::Vec3::SqrMagnitude(direction) > 0.0f)
        transform()->SetRotation(engine::Quat::LookRotation(direction, engine::Axis::Up));
}

float ProjectileBase::MoveSpeedThisFrame() const {
    return _initialSpeed * engine::Time::deltaTime;
}

engine::Vector3 ProjectileBase::CurrentPos() const {
    return transform()->position();
}

engine::Vector3 ProjectileBase::NextMovePos() const {
    return CurrentPos() + _direction * MoveSpeedThisFrame();
}

engine::Vector3 ProjectileBase::NextCheckPos() const {
    // Looks one radius beyond the next position so that the front edge is tested, not the centre.
    // With radius 0.25, speed 20 and a 0.02 second frame, the shot moves 0.4 and checks 0.65
    // ahead.
    return CurrentPos() + _direction * _radius + _direction * MoveSpeedThisFrame();
}

// ---- per frame ----

void ProjectileBase::Awake() {
    // Records where each trail sits while it is still attached, because DetachTrails later
    // unparents it. An empty trail slot gets an entry too, which the loops over the homes skip.
    for (const auto& trail : _trails) {
        TrailHome home;
        home.trail = trail;
        if (engine::GameObject* object = trail.get()) {
            home.localPosition = object->transform()->localPosition();
            home.localRotation = object->transform()->localRotation();
        }
        _trailHomes.push_back(home);
    }
}

void ProjectileBase::Start() {
    SetDebugName();
}

// ---- reuse ----

void ProjectileBase::OnSpawned() {
    // The flag is set by the first despawn, so the first spawn does not reseed.
    if (_reused) ReseedParticles();
    ResetFlight();
    RestartTrails();
}

void ProjectileBase::OnDespawned() {
    _reused = true;
    BringTrailsHome();
    ResetFlight();  // lets go of the shooter, the token and the modifiers while it waits
}

// Every per-flight field back to what a fresh instance starts with; the lists keep their capacity.
void ProjectileBase::ResetFlight() {
    UserIsPlayer = false;
    IsCritical = false;
    ModifiersList.clear();
    CanPassObstacles = false;
    lastHitCharacters.clear();
    lastHitObjects.clear();
    _headshotToken.reset();
    _initialDamage = DefaultInitialDamage;
    _wallRicochets = 0;
    _enemyRicochets = 0;
    _damageCriticalMultiplier = 1.0f;
    _damageBuffsMultiplier = 1.0f;
    _initialSpeed = 0.0f;
    _hitImpactForce = DefaultHitImpactForce;
    _lifetimeLeft = 0.0f;
    _dead = false;
    _characterSource = nullptr;
    _direction = engine::Vector3(0.0f);
    _trailsFadeLeft = 0.0f;
    // Marks the shot as unnumbered until Init or SetDebugName assigns a number.
    _debugNumber = -1;
    _named = false;
    _candidates.clear();
}

// A new projectile's particle systems each draw a seed from the game's generator when they are
// made; a reused one draws the same count at the same moment, so the game's later random numbers
// (and so its results) do not depend on whether a shot came from the pool.
void ProjectileBase::ReseedParticles() {
    _particleScratch.clear();
    gameObject()->AppendComponentsInChildren(_particleScratch, true);
    for (engine::ParticleSystem* particles : _particleScratch) particles->Reseed();
    _particleScratch.clear();
}

void ProjectileBase::BringTrailsHome() {
    for (const TrailHome& home : _trailHomes) {
        engine::GameObject* object = home.trail.get();
        if (!object) continue;
        engine::Transform* trail = object->transform();
        // The local pose is set right after this, so the trail's place in the world need not be
        // preserved.
        if (trail->parent() != transform()) trail->SetParent(transform(), false);
        trail->SetLocalPosition(home.localPosition);
        trail->SetLocalRotation(home.localRotation);
        if (auto* particles = object->GetComponent<engine::ParticleSystem>()) particles->Stop(true, true);
    }
}

void ProjectileBase::RestartTrails() {
    for (const TrailHome& home : _trailHomes) {
        engine::GameObject* object = home.trail.get();
        if (!object) continue;
        if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
            particles->Stop(true, true);
            particles->Play();
        }
    }
}

void ProjectileBase::Update() {
    if (!_named) SetDebugName();
    if (_dead) return;
    Move();
    if (_dead) return;
    HandleLifetime();
}

void ProjectileBase::Move() {
    const engine::Vector3 next = NextMovePos();
    engine::RaycastHit hit;
    // The cast starts at the centre and ends at the front edge's next position. At most one hit is
    // handled per frame.
    if (engine::Physics::Linecast(CurrentPos(), NextCheckPos(), &hit,
                                  GetProjectileMask(UserIsPlayer, CanPassObstacles).value,
                                  engine::QueryTriggerInteraction::Ignore)) {
        const bool stop = OnSomethingHit(hit.gameObject(), hit.point, hit.normal);
        // A hair off the surface: a cast that starts on a collider's face sees that collider, and a
        // ricochet would meet its own wall again.
        transform()->SetPosition(stop ? hit.point + hit.normal * SurfaceClearance : next);
        return;
    }
    transform()->SetPosition(next);
}

void ProjectileBase::HandleLifetime() {
    _lifetimeLeft -= engine::Time::deltaTime;
    // Running out of time skips Die, so there is no hit effect and the trails are not detached.
    if (_lifetimeLeft <= 0.0f) DestroyProjectile();
}

// ---- hits ----

bool ProjectileBase::OnSomethingHit(engine::GameObject* hitObject, const engine::Vector3& point,
                                    const engine::Vector3& normal) {
    // The collider may belong to a child object, so the character is searched for up the
    // hierarchy.
    Character* character = hitObject ? hitObject->GetComponentInParent<Character>() : nullptr;
    bool result = true;
    if (character) {
        // A shot passing through a body can meet it again on following frames; this keeps that
        // from dealing damage twice. Only the latest character is compared, so one hit earlier can
        // be hurt again after another was hit in between.
        if (!lastHitCharacters.empty() && lastHitCharacters.back().get() == character) {
            lastHitObjects.emplace_back(hitObject);
            return false;
        }
        AudioController::PlayProjectileDamageSound();
        const engine::Vector3 n = engine::Vec3::Normalized(CurrentPos() - point);
        const engine::Vector3 hitVector = engine::Vector3(n.x, 0.0f, n.z) * _hitImpactForce;
        Character* source = CharacterSource();
        // A headshot replaces normal damage. Projectiles of one fire share the token, so after the
        // first headshot the rest deal their usual damage.
        if (_headshotToken && !_headshotToken->Triggered() && character->CanBeHeadshot()) {
            character->Headshot(source, _hitImpactForce);
            if (source) source->RegisterHeadShot();
            _headshotToken->Trigger();
        } else {
            character->TakeDamage(source, GetFinalDamage(), hitVector, IsCritical);
        }
        ProjectileEnemyRicochet* enemyRicochet = nullptr;
        ProjectileShootThrough* shootThrough = nullptr;
        // Ricochet has priority, then passing through, then death. A ricochet modifier with no
        // bounces or targets left falls through to the next choice.
        if (TryGetModifier(enemyRicochet) && HandleEnemyRicochet(point, character, *enemyRicochet)) {
            result = true;
        } else if (TryGetModifier(shootThrough)) {
            // Damage for this hit has already been dealt, so the change counts from the next
            // character on.
            ApplyDamageMultiplier(shootThrough->damageMultiplier);
            result = false;
        } else {
            Die(point);
            result = true;
        }
        lastHitCharacters.emplace_back(character);
        if (UserIsPlayer && IsCritical) CameraController::Shake(CriticalHitShakeForce);
    } else {
        AudioController::PlayProjectileWallCollisionSound();
        ProjectileWallRicochet* wallRicochet = nullptr;
        // A wall stops the step in both cases; a successful ricochet only saves the projectile
        // from dying.
        if (!(TryGetModifier(wallRicochet) && HandleWallRicochet(hitObject, point, normal, *wallRicochet)))
            Die(point);
        result = true;
    }
    lastHitObjects.emplace_back(hitObject);
    return result;
}

bool ProjectileBase::HandleWallRicochet(engine::GameObject* /*hitObject*/, const engine::Vector3& point,
                                        const engine::Vector3& normal,
                                        const ProjectileWallRicochet& ricochet) {
    // Each wall ricochet modifier contributes to the limit: two of them with a maxRicochetCount of
    // 3 allow 6 bounces, unless MaxWallRicochets is lower.
    const int count =
        static_cast<int>(std::count_if(ModifiersList.begin(), ModifiersList.end(), [](const auto& modifier) {
            return dynamic_cast<const ProjectileWallRicochet*>(modifier.get()) != nullptr;
        }));
    const int limit = std::clamp(count * ricochet.maxRicochetCount, 0, MaxWallRicochets);
    if (_wallRicochets >= limit) return false;
    ++_wallRicochets;
    // Mirrors the incoming path about the surface normal: (1, 0, -1) against a normal of (0, 0, 1)
    // leaves as (1, 0, 1).
    Direction(engine::Vec3::Normalized(glm::reflect(point - CurrentPos(), normal)));
    // The multiplier is applied at the first bounce only; later bounces leave the damage as it is.
    if (_wallRicochets == 1) ApplyDamageMultiplier(ricochet.damageMultiplierPerRicochet);
    return true;
}

// Distances are compared in whole units, so 3.2 and 3.9 tie. std::sort is not stable, so which of
// two tied enemies comes first is unspecified.
bool ProjectileBase::AvailableTargetsComparison(const engine::Vector3& point, Character* a, Character* b) {
    const auto whole = [&point](Character* c) {
        return std::trunc(engine::Vec3::Distance(point, c->transform()->position()));
    };
    return whole(a) < whole(b);
}

bool ProjectileBase::HandleEnemyRicochet(const engine::Vector3& point, Character* hit,
                                         const ProjectileEnemyRicochet& ricochet) {
    if (_enemyRicochets >= ricochet.maxRicochetCount) return false;
    ++_enemyRicochets;
    // The member list is reused to keep its capacity between ricochets.
    _candidates.clear();
    for (const auto& entry : LevelController::Enemies()) {
        Enemy* enemy = entry.get();
        // The character just hit is excluded by hand because it joins lastHitCharacters only after
        // this method returns.
        if (!enemy || enemy->Dead || enemy == hit) continue;
        const bool alreadyHit = std::any_of(lastHitCharacters.begin(), lastHitCharacters.end(),
                                            [enemy](const auto& c) { return c.get() == enemy; });
        if (!alreadyHit) _candidates.push_back(enemy);
    }
    if (_candidates.empty()) return false;
    std::sort(_candidates.begin(), _candidates.end(),
              [&point](Character* a, Character* b) { return AvailableTargetsComparison(point, a, b); });
    const engine::Vector3 center = _candidates.front()->Center();
    // Height is dropped so the new flight stays level, whatever the height of the target's centre.
    Direction(engine::Vec3::Normalized(engine::Vector3(center.x - point.x, 0.0f, center.z - point.z)));
    ApplyDamageMultiplier(ricochet.damageMultiplierPerRicochet);
    return true;
}

// ---- death ----

void ProjectileBase::Die() {
    Die(CurrentPos());
}

void ProjectileBase::Die(const engine::Vector3& point) {
    // Trails go first: this frees them from the object about to be removed and works out
    // _trailsFadeLeft, which DestroyProjectile reads.
    DetachTrails();
    SpawnHitEffect(point);
    DestroyProjectile();
}

void ProjectileBase::DetachTrails() {
    const bool pooled = engine::Pools::IsSpawned(gameObject());
    for (const auto& trail : _trails) {
        engine::GameObject* object = trail.get();
        if (!object) continue;
        // Left as children, the trails would vanish with the projectile when it is deactivated or
        // destroyed.
        object->transform()->SetParent(nullptr);
        if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
            particles->Stop();
            // The last particle can be emitted at the end of the duration and then live its full
            // lifetime: 0.5 plus 0.3 gives 0.8 seconds. A pooled projectile keeps the longest such
            // time among its trails.
            const float fade = particles->duration + particles->maxStartLifetime();
            // A pooled projectile waits for its trails instead of losing them.
            if (pooled)
                _trailsFadeLeft = std::max(_trailsFadeLeft, fade);
            else
                engine::Destroy(object, fade);
        }
    }
}

void ProjectileBase::SpawnHitEffect(const engine::Vector3& point) {
    if (!_hitTemplate) return;
    const float length = engine::Vec3::Magnitude(point);
    const engine::Quaternion rotation = length > engine::Mathf::Epsilon
                                            ? glm::rotation(engine::Axis::Up, point / length)
                                            : engine::Quat::Identity();
    engine::Pools::Spawn(_hitTemplate, point, rotation, SpawnsRoot::Get("Effects"));
}

void ProjectileBase::DestroyProjectile() {
    _dead = true;
    engine::GameObject* object = gameObject();
    if (!engine::Pools::IsSpawned(object)) {
        engine::Destroy(object);  // made with a plain Instantiate
        return;
    }
    // With no trails to wait for, the object can go back to the pool at once.
    if (_trailsFadeLeft <= 0.0f) {
        engine::Pools::Despawn(object);
        return;
    }
    // Out of the game now; back in the pool, trails and all, once they have faded.
    object->SetActive(false);
    // The delay keeps the instance out of reuse until its trails have faded; OnDespawned then
    // reattaches them.
    engine::Pools::Despawn(object, _trailsFadeLeft);
}

HM_REGISTER(ProjectileBase);
