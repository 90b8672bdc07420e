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

struct ProjectileBaseState {
    static void Reset() { ProjectileBase::_id = 0; }
};

namespace {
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
    UserIsPlayer = dynamic_cast<PlayerCharacter*>(characterSource) != nullptr;
    SetDirection(direction);
    _headshotToken = std::move(headshotToken);
    _initialDamage = initialDamage;
    _initialSpeed = initialSpeed;
    _hitImpactForce = hitImpactForce;
    _lifetimeLeft = _lifetime;
    RefreshModifiers();
}

void ProjectileBase::AddModifiers(const ModifierList& modifiers) {
    ModifiersList.insert(ModifiersList.end(), modifiers.begin(), modifiers.end());
}

void ProjectileBase::RefreshModifiers() {
    _damageCriticalMultiplier = 1.0f;
    _damageBuffsMultiplier = 1.0f;
    for (const auto& modifier : ModifiersList) {
        if (auto* base = dynamic_cast<const IBaseDamageModifier*>(modifier.get()))
            ApplyDamageMultiplier(base->BaseDamageModifier());
    }
    float chance = 0.0f, extra = 0.0f;
    for (const auto& critical :
         AbilityExtensions::FindWithType<ProjectileModifierCriticalHits>(ModifiersList)) {
        chance += critical->chance;
        extra += critical->criticalDamageMultiplier - 1.0f;
    }
    if (engine::Random::Value() < chance) {
        IsCritical = true;
        _damageCriticalMultiplier = 1.0f + extra;
    }
    ModifierShootThroughObstacles* shootThrough = nullptr;
    CanPassObstacles = TryGetModifier(shootThrough);
}

void ProjectileBase::ApplyDamageMultiplier(float multiplier) {
    _damageBuffsMultiplier =
        std::clamp(_damageBuffsMultiplier + multiplier - 1.0f, 0.0f, std::numeric_limits<float>::max());
}

int ProjectileBase::GetFinalDamage() const {
    return engine::Mathf::RoundToInt(_damageBuffsMultiplier * static_cast<float>(_initialDamage) *
                                     _damageCriticalMultiplier);
}

engine::LayerMask ProjectileBase::GetProjectileMask(bool userIsPlayer, bool canPassObstacles) {
    engine::LayerMask mask = LayerUtils::GetProjectilesLayerMask(userIsPlayer);
    if (canPassObstacles) mask.value ^= GameManager::GameSettings()->ObstaclesLayerMask().value;
    return mask;
}

// ---- direction ----

void ProjectileBase::SetDirection(const engine::Vector3& direction) {
    Direction(engine::Vec3::Normalized(direction));
}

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
    return CurrentPos() + _direction * _radius + _direction * MoveSpeedThisFrame();
}

// ---- per frame ----

void ProjectileBase::Start() {
    const std::string source = CharacterSource() ? CharacterSource()->gameObject()->name() : "";
    gameObject()->SetName(fmt::format("{} ({}) dmg: {} crit: {} #{}", gameObject()->name(), source,
                                      _initialDamage, IsCritical ? "True" : "False", _id++));
}

void ProjectileBase::Update() {
    if (_dead) return;
    Move();
    if (_dead) return;
    HandleLifetime();
}

void ProjectileBase::Move() {
    const engine::Vector3 next = NextMovePos();
    engine::RaycastHit hit;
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
    if (_lifetimeLeft <= 0.0f) DestroyProjectile();
}

// ---- hits ----

bool ProjectileBase::OnSomethingHit(engine::GameObject* hitObject, const engine::Vector3& point,
                                    const engine::Vector3& normal) {
    Character* character = hitObject ? hitObject->GetComponentInParent<Character>() : nullptr;
    bool result = true;
    if (character) {
        if (!lastHitCharacters.empty() && lastHitCharacters.back().get() == character) {
            lastHitObjects.emplace_back(hitObject);
            return false;
        }
        AudioController::PlayProjectileDamageSound();
        const engine::Vector3 n = engine::Vec3::Normalized(CurrentPos() - point);
        const engine::Vector3 hitVector = engine::Vector3(n.x, 0.0f, n.z) * _hitImpactForce;
        Character* source = CharacterSource();
        if (_headshotToken && !_headshotToken->Triggered() && character->CanBeHeadshot()) {
            character->Headshot(source, _hitImpactForce);
            if (source) source->RegisterHeadShot();
            _headshotToken->Trigger();
        } else {
            character->TakeDamage(source, GetFinalDamage(), hitVector, IsCritical);
        }
        ProjectileEnemyRicochet* enemyRicochet = nullptr;
        ProjectileShootThrough* shootThrough = nullptr;
        if (TryGetModifier(enemyRicochet) && HandleEnemyRicochet(point, character, *enemyRicochet)) {
            result = true;
        } else if (TryGetModifier(shootThrough)) {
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
    const int count =
        static_cast<int>(AbilityExtensions::FindWithType<ProjectileWallRicochet>(ModifiersList).size());
    const int limit = std::clamp(count * ricochet.maxRicochetCount, 0, MaxWallRicochets);
    if (_wallRicochets >= limit) return false;
    ++_wallRicochets;
    Direction(engine::Vec3::Normalized(glm::reflect(point - CurrentPos(), normal)));
    if (_wallRicochets == 1) ApplyDamageMultiplier(ricochet.damageMultiplierPerRicochet);
    return true;
}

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
    _candidates.clear();
    for (const auto& entry : LevelController::Enemies()) {
        Enemy* enemy = entry.get();
        if (!enemy || enemy->Dead || enemy == hit) continue;
        const bool alreadyHit = std::any_of(lastHitCharacters.begin(), lastHitCharacters.end(),
                                            [enemy](const auto& c) { return c.get() == enemy; });
        if (!alreadyHit) _candidates.push_back(enemy);
    }
    if (_candidates.empty()) return false;
    std::sort(_candidates.begin(), _candidates.end(),
              [&point](Character* a, Character* b) { return AvailableTargetsComparison(point, a, b); });
    const engine::Vector3 center = _candidates.front()->Center();
    Direction(engine::Vec3::Normalized(engine::Vector3(center.x - point.x, 0.0f, center.z - point.z)));
    ApplyDamageMultiplier(ricochet.damageMultiplierPerRicochet);
    return true;
}

// ---- death ----

void ProjectileBase::Die() {
    Die(CurrentPos());
}

void ProjectileBase::Die(const engine::Vector3& point) {
    DetachTrails();
    SpawnHitEffect(point);
    DestroyProjectile();
}

void ProjectileBase::DetachTrails() {
    for (const auto& trail : _trails) {
        engine::GameObject* object = trail.get();
        if (!object) continue;
        object->transform()->SetParent(nullptr);
        if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
            particles->Stop();
            engine::Destroy(object, particles->duration + particles->maxStartLifetime());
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
    engine::Destroy(gameObject());
}

HM_REGISTER(ProjectileBase);
