#pragma once

#include <optional>
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {

template <typename T>
class FieldTable;
class QuadBatch;
class Texture;
struct CameraView;

// Where new particles start and which way they fly. Circle and Cone lie on the object's xz
// plane; Cone throws them up the object's y axis, spread by `angle`.
enum class ParticleShape { Sphere, Circle, Cone };
enum class ParticleSpace { World, Local };

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    Color color = Color::White();
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    Quaternion rotation{1, 0, 0, 0};
    bool oriented = false;  // drawn turned by `rotation` instead of facing the camera
};

// Values that replace the system's own for particles emitted with them.
struct EmitParams {
    std::optional<Vector3> position;  // in the simulation space; the shape is then not used
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color> startColor;
    std::optional<Vector3> rotation3D;  // Euler degrees: a quad turned this way (footprints)
};

// Small camera-facing quads, simulated on game time (or real time) after routines. Storage is
// kept and reused, and each system has its own random sequence seeded from the game's, so runs
// repeat exactly. Colour goes from startColor to startColor x endColor over a particle's life, and
// size from startSize to startSize x endSize.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float endSize = 1.0f;
    float randomSpeed = 0.0f;    // 0..1: speeds vary by up to this fraction
    float randomSize = 0.0f;     // 0..1
    float emissionRate = 10.0f;  // per second while playing
    int burstCount = 0;          // emitted at once at the start of each cycle
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone spread, degrees
    bool playOnAwake = true;
    float gravity = 0.0f;  // times 9.81 units/s^2 down
    bool simulateUnscaled = false;
    ParticleSpace simulationSpace = ParticleSpace::World;
    Texture* texture = nullptr;  // a soft dot when none
    int sortingOrder = 0;

    static void DescribeFields(FieldTable<ParticleSystem>& fields);

    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // A new seed from the game's generator, as a system made now would draw: a reused object
    // takes the same share of the game's random numbers as a new one.
    void Reseed();
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Advances by `seconds` now (the module does this every frame).
    void Simulate(float seconds);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    // The longest a particle can live: what a fading trail waits for after Stop.
    float maxStartLifetime() const { return startLifetime; }

    void OnEnable() override;
    void OnDisable() override;

    // Appends a quad per live particle.
    void AppendQuads(QuadBatch& quads, const CameraView& view) const;
    Vector3 WorldPosition(const Particle& particle) const;

private:
    void EmitOne(const EmitParams* params);
    float Spread(float fraction);
    // In [0, 1): 24 bits of the system's own generator, the same on every standard library.
    float Uniform() { return static_cast<float>(_random() >> 8) / static_cast<float>(1u << 24); }
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& call);

    std::vector<Particle> _particles;
    std::mt19937 _random;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace engine
