/*
 * Emits, moves and draws simple particles held in one list per system. Play starts emission and
 * fires the first burst; Simulate then ages and moves the particles, emits new ones and ends the
 * cycle; AppendQuads turns the survivors into quads for a camera. EmitOne is the single way in, so
 * the particle limit holds for bursts, steady emission and manual Emit calls alike. Positions are
 * kept in world or local space according to simulationSpace, and local ones are converted only
 * when drawn.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Random.h"
#include "platform/core/ScratchStack.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"

namespace engine {

HM_REGISTER(ParticleSystem);
// The variable exists so that the registrations run during static initialisation; the second runs
// only if the first returns true.
static const bool g_particleNames =
    EnumNames::Register<ParticleShape>({{"Sphere", ParticleShape::Sphere},
                                        {"Circle", ParticleShape::Circle},
                                        {"Cone", ParticleShape::Cone}}) &&
    EnumNames::Register<ParticleSpace>({{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});

// The strings are written out separately from the members, so renaming a member does not rename
// its field.
void ParticleSystem::DescribeFields(FieldTable<ParticleSystem>& fields) {
    fields.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("randomSpeed", &ParticleSystem::randomSpeed)
        .Field("randomSize", &ParticleSystem::randomSize)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("simulateUnscaled", &ParticleSystem::simulateUnscaled)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("texture", &ParticleSystem::texture)
        .Field("sortingOrder", &ParticleSystem::sortingOrder);
}

ParticleSystem::ParticleSystem() {
    // Without a current engine the object is not registered for rendering and its generator is not
    // reseeded.
    if (Engine::HasCurrent()) {
        Reseed();
        RenderModule::Get().Add(this);
    }
}

void ParticleSystem::Reseed() {
    // Takes one number from the shared generator, so systems differ from each other, yet repeat
    // when the shared sequence repeats. The draw also shifts what later users of that generator
    // get.
    _random.seed(static_cast<std::mt19937::result_type>(Random::Generator()()));
}

ParticleSystem::~ParticleSystem() {
    // Find is used here because the render module may already be gone when the system is
    // destroyed.
    if (RenderModule* module = RenderModule::Find()) module->Remove(this);
}

void ParticleSystem::OnEnable() {
    // Children are left out; each one decides by its own playOnAwake when it is enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _playing = false;
    _emitting = false;
    _particles.clear();
}

namespace {
// The systems of a tree, gathered for one Play, Stop or Clear; kept for the next.
ScratchStack<ParticleSystem*>& FamilyScratch() {
    static ScratchStack<ParticleSystem*> scratch;
    return scratch;
}
}  // namespace

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& call) {
    if (!withChildren || !gameObject()) {
        call(*this);
        return;
    }
    // A call may start or stop systems of this tree again, so each nesting level has its own list.
    ScratchStack<ParticleSystem*>::Lease lease(FamilyScratch());
    auto& systems = lease.list();
    gameObject()->AppendComponentsInChildren(systems);
    // The search of the tree may not return this system, so it is called separately then, and
    // exactly once either way.
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) call(*this);
    for (ParticleSystem* system : systems) call(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        // A system still emitting is left alone, with no restart and no second burst. One that has
        // finished emitting but still has live particles does start again.
        if (system._playing && system._emitting) return;
        system._playing = true;
        system._emitting = true;
        system._time = 0.0f;
        system._emitDebt = 0.0f;
        // Reserves at most 4096 places up front: a limit of 10000 starts with 4096 and the list
        // grows if more are needed.
        if (system._particles.capacity() < static_cast<size_t>(std::max(0, system.maxParticles)))
            system._particles.reserve(static_cast<size_t>(std::min(system.maxParticles, 4096)));
        for (int i = 0; i < system.burstCount; ++i) system.EmitOne(nullptr);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& system) {
        // Without `clear` the live particles stay in the list. Simulate does not test _playing, so
        // they still age whenever it is called.
        system._playing = false;
        system._emitting = false;
        if (clear) system._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Works on a stopped system too, and changes neither the playing nor the emitting state.
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

// Gives a factor around 1, at most `fraction` away on either side: a draw of 0.25 with fraction
// 0.2 gives 1 + 0.2 * (0.5 - 1) = 0.9. Clamping the fraction to 1 keeps the factor from going
// negative.
float ParticleSystem::Spread(float fraction) {
    const float u = Uniform();
    return 1.0f + std::clamp(fraction, 0.0f, 1.0f) * (2.0f * u - 1.0f);
}

void ParticleSystem::EmitOne(const EmitParams* params) {
    // A full system drops the new particle before any random number is drawn.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    // All three are drawn whatever the shape, and two more follow for speed and size, so each
    // particle uses five draws even when parameters override the results.
    const float u = Uniform(), v = Uniform(), w = Uniform();
    Vector3 localPosition(0.0f), direction(0, 1, 0);
    switch (shape) {
        case ParticleShape::Sphere: {
            // An even spread of y covers the sphere's surface evenly, without crowding at the
            // poles. For y = 0.6 the ring's radius is 0.8; the max guards the root against a
            // slightly negative rounding result.
            const float y = 2.0f * u - 1.0f, around = 2.0f * Mathf::PI * v,
                        ring = std::sqrt(std::max(0.0f, 1 - y * y));
            direction = Vector3(ring * std::sin(around), y, ring * std::cos(around));
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // inside which lies an eighth of the volume.
            localPosition = direction * (radius * std::cbrt(w));
            break;
        }
        case ParticleShape::Circle: {
            const float around = 2.0f * Mathf::PI * u;
            direction = Vector3(std::sin(around), 0.0f, std::cos(around));
            // The square root fills the disc evenly: a draw of 0.25 lands at half the radius,
            // inside which lies a quarter of the area.
            localPosition = direction * (radius * std::sqrt(v));
            break;
        }
        case ParticleShape::Cone: {
            // The same reach sets both the place on the base and the tilt, so particles go
            // straight up at the centre and lean by the full angle at the rim. With an angle of 30
            // and v = 0.25, the reach is 0.5 and the tilt 15 degrees.
            const float around = 2.0f * Mathf::PI * u, reach = std::sqrt(v);
            const Vector3 outward(std::sin(around), 0.0f, std::cos(around));
            localPosition = outward * (radius * reach);
            const float tilt = angle * Mathf::Deg2Rad * reach;
            direction = Vector3(0, std::cos(tilt), 0) + outward * std::sin(tilt);
            break;
        }
    }
    Particle particle;
    const float speed = startSpeed * Spread(randomSpeed);
    particle.size = startSize * Spread(randomSize);
    // The floor keeps the lifetime above zero, because AppendQuads divides by it.
    particle.lifetime = std::max(1e-3f, startLifetime);
    particle.color = startColor;
    // World particles are placed once and do not follow the object afterwards. Velocity takes only
    // the rotation, so the object's scale does not change the speed.
    if (simulationSpace == ParticleSpace::World && gameObject()) {
        particle.position = transform()->TransformPoint(localPosition);
        particle.velocity = transform()->rotation() * direction * speed;
    } else {
        particle.position = localPosition;
        particle.velocity = direction * speed;
    }
    // Overrides come last and replace the random results. Position and velocity are taken as they
    // are, so they must already be in the simulation space.
    if (params) {
        if (params->position) particle.position = *params->position;
        if (params->velocity) particle.velocity = *params->velocity;
        if (params->startSize) particle.size = *params->startSize;
        if (params->startLifetime) particle.lifetime = std::max(1e-3f, *params->startLifetime);
        if (params->startColor) particle.color = *params->startColor;
        if (params->rotation3D) {
            particle.rotation = Quat::Euler(*params->rotation3D);
            particle.oriented = true;
        }
    }
    _particles.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) return;
    // Gravity is a multiple of 9.81 and pulls along y of the simulation space, which for local
    // particles is the object's own y axis.
    const float fall = gravity * 9.81f * seconds;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the list but changes its
            // order. The index stays put so that the moved particle is updated too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's fall already affects the movement.
        p.velocity.y -= fall;
        p.position += p.velocity * seconds;
        ++i;
    }
    // Emission follows the movement, so new particles are first aged and moved by the next call.
    if (_emitting) {
        const float cycle = std::max(duration, 0.01f);
        float remaining = seconds;
        while (remaining > 0.0f && _emitting) {
            // Time is cut at the end of a cycle so that bursts fall between the parts: with a
            // cycle of 1, a time of 0.8 and 0.5 seconds to go, the steps are 0.2 and 0.3.
            const float step = std::min(remaining, cycle - _time);
            // The fraction is carried over so that low rates are not lost to rounding: a rate of
            // 10 over 0.25 seconds owes 2.5, emits 2 and keeps 0.5.
            _emitDebt += std::max(0.0f, emissionRate) * step;
            const int count = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(count);
            for (int i = 0; i < count; ++i) EmitOne(nullptr);
            _time += step;
            remaining -= step;
            // The small tolerance lets a sum that rounding left just short of the cycle still end
            // it.
            if (_time >= cycle - 1e-6f) {
                if (loop) {
                    _time = 0.0f;
                    for (int i = 0; i < burstCount; ++i) EmitOne(nullptr);
                } else {
                    _time = cycle;
                    // Ends the loop as well, so time left after a single cycle emits nothing.
                    _emitting = false;
                }
            }
        }
    }
    // A system counts as playing until its last particle has died, not just until emission ends.
    if (!_emitting && _particles.empty()) _playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSpace::Local && gameObject())
        return transform()->TransformPoint(particle.position);
    return particle.position;
}

void ParticleSystem::AppendQuads(QuadBatch& quads, const CameraView& view) const {
    const bool local = simulationSpace == ParticleSpace::Local && gameObject();
    const Quaternion frame = local ? transform()->rotation() : Quat::Identity();
    const bool flip = texture && texture->bottomUp();
    for (const Particle& p : _particles) {
        const Vector3 world = WorldPosition(p);
        const float distance = view.ToView(world).z;
        // The test uses the centre only, so a particle crossing a clip plane is kept or dropped
        // whole.
        if (distance < view.nearClip || distance > view.farClip) continue;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The end colour is a multiplier reached from white, not a replacement: a white end colour
        // leaves the particle's own colour unchanged.
        const Color colour = draw::Multiply(p.color, Color::Lerp(Color::White(), endColor, t));
        // The end size is a factor too: size 2 with endSize 0.5 at half its life gives 0.5 * 2 *
        // (1 - 0.25) = 0.75.
        const float half = 0.5f * p.size * (1.0f + (endSize - 1.0f) * t);
        Vector3 corners[4];
        if (p.oriented) {
            // Oriented particles do not face the camera; in local space they also turn with the
            // object.
            const Quaternion turn = frame * p.rotation;
            const Vector3 offsets[4] = {
                {-half, half, 0}, {half, half, 0}, {half, -half, 0}, {-half, -half, 0}};
            for (int i = 0; i < 4; ++i) corners[i] = world + turn * offsets[i];
        } else {
            // Facing the camera, pulled towards it by its size so the ground does not cut it.
            const Vector3 centre = world - view.forward * half;
            const Vector3 right = view.right * half, up = view.up * half;
            // The same corner order as the oriented case, from top left round to bottom left, so
            // one texture mapping fits both.
            corners[0] = centre - right + up;
            corners[1] = centre + right + up;
            corners[2] = centre + right - up;
            corners[3] = centre - right - up;
        }
        quads.Add(corners, colour, flip);
    }
}

}  // namespace engine
