/*
 * Checks the particle component from emission to drawn pixels. Tests get a system from MakeSystem,
 * set its public fields, start it with Play or Emit, and then advance time in one of two ways:
 * Simulate with a chosen step for exact counts, or Frames to run the whole engine when pausing or
 * seeding matters. Results are read back through the particle list and the playing, emitting and
 * alive states. A display is opened only where a screenshot is compared.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::MakeTiltedCamera;
using testing::Picture;
using testing::Reddish;

class ParticleSystemTest : public testing::EngineFixture {
protected:
    // The object is switched off while the component is added and playOnAwake is set, so the final
    // activation already sees the chosen value. With the default of false the system stays idle,
    // and a test can set further fields before calling Play or Emit.
    ParticleSystem* MakeSystem(const char* name = "Fx", bool playOnAwake = false) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);  // fields first, as content does
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = playOnAwake;
        object->SetActive(true);
        return system;
    }
    std::vector<Vector3> Positions(const ParticleSystem& system) {
        std::vector<Vector3> positions;
        for (const Particle& p : system.particles()) positions.push_back(p.position);
        return positions;
    }
};

TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationAndPlaysUntilTheLastParticleDies) {
    ParticleSystem* system = MakeSystem();
    system->loop = false;
    system->duration = 1.0f;
    system->emissionRate = 8.0f;
    system->startLifetime = 0.6f;
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    // Quarter-second steps: two new particles each, each living 0.6 s (three steps).
    const int expected[] = {2, 4, 6, 6, 4, 2, 0};
    for (int step = 0; step < 7; ++step) {
        // Emission covers four steps, so eight particles in all. On step 3 the last pair arrives
        // just as the first, now past 0.6 s, dies, which is why the count stays at 6 before
        // falling by two a step.
        system->Simulate(0.25f);
        EXPECT_EQ(system->particleCount(), expected[step]) << "step " << step;
        // Step 3 brings the clock to 1.0 s, the whole duration, so emission has ended when that
        // call returns. The system still counts as playing until step 6 removes the last pair.
        EXPECT_EQ(system->isEmitting(), step < 3) << "step " << step;
        EXPECT_EQ(system->isPlaying(), step < 6) << "step " << step;
    }
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycleWithinItsCap) {
    ParticleSystem* system = MakeSystem();
    system->duration = 0.5f;
    // With no steady rate only bursts add particles, and a 10 s lifetime outlasts the one second
    // simulated, so the count can only grow.
    system->emissionRate = 0.0f;
    system->burstCount = 3;
    system->startLifetime = 10.0f;
    system->maxParticles = 7;
    system->Play();
    EXPECT_EQ(system->particleCount(), 3);
    system->Play();  // already playing: no restart, no second burst
    EXPECT_EQ(system->particleCount(), 3);
    // Half a second is exactly one cycle, so each step brings one burst of 3: from 3 to 6, then
    // only 1 of the next 3 fits under the cap of 7.
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 6);
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 7);
    // Emitting by hand is held to the same cap as bursts.
    system->Emit(5);
    EXPECT_EQ(system->particleCount(), 7);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFadeOutUnlessCleared) {
    ParticleSystem* system = MakeSystem();
    system->startLifetime = 1.0f;
    system->Play();
    // No time passes between Play and Stop, so all four particles come from this call.
    system->Emit(4);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive());
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 4);  // nothing new, the old ones live on
    // The two steps add up to 1.1 s, just past the 1.0 s lifetime.
    system->Simulate(0.6f);
    EXPECT_EQ(system->particleCount(), 0);
    system->Emit(2);
    // The second argument drops live particles at once; the first extends the stop to child
    // systems.
    system->Stop(true, true);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndEachSystemItsOwnSequence) {
    auto run = [&] {
        ParticleSystem* a = MakeSystem("A");
        ParticleSystem* b = MakeSystem("B");
        for (ParticleSystem* system : {a, b}) {
            system->shape = ParticleShape::Sphere;
            system->randomSpeed = 0.5f;
            system->randomSize = 0.5f;
            system->emissionRate = 30.0f;
            system->gravity = 1.0f;
            system->Play();
        }
        Frames(20);
        // Both systems have the same settings and sit at the same place, so any difference has to
        // come from their separate random sequences.
        EXPECT_NE(Positions(*a), Positions(*b));
        std::vector<Vector3> both = Positions(*a);
        // Adding the size to the position folds it into the compared value, so a change in the
        // random sizes fails the test as well.
        for (const Particle& p : b->particles()) both.push_back(p.position + Vector3(p.size));
        return both;
    };
    const std::vector<Vector3> first = run();
    // Keeps the comparison below from passing on two empty lists.
    EXPECT_GT(first.size(), 10u);
    // The first run's result is held as copied vectors, so it does not depend on objects from
    // before the restart. The comparison that follows is exact, with no tolerance.
    Restart();
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, GameTimeSystemsWaitOutAPauseUnscaledOnesDoNot) {
    ParticleSystem* game = MakeSystem("Game");
    ParticleSystem* real = MakeSystem("Real");
    real->simulateUnscaled = true;
    for (ParticleSystem* system : {game, real}) {
        system->startLifetime = 0.1f;
        // Play is not called on either system, so each holds exactly this one particle.
        system->Emit(1);
    }
    Time::timeScale = 0.0f;
    Frames(10);
    EXPECT_EQ(game->particleCount(), 1);
    EXPECT_EQ(real->particleCount(), 0);
    // Letting game time run again shows that the paused particle had only been waiting and still
    // dies of age.
    Time::timeScale = 1.0f;
    Frames(10);
    EXPECT_EQ(game->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnEnableAndClearsWhenDeactivated) {
    ParticleSystem* system = MakeSystem("Fx", true);
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(system->transform());
    auto* childSystem = child->AddComponent<ParticleSystem>();
    childSystem->playOnAwake = false;
    // Unlike in MakeSystem, the child is already active when its component is added, so it could
    // have started before playOnAwake was cleared. Stopping it gives a known idle start.
    childSystem->Stop();
    EXPECT_TRUE(system->isPlaying());
    system->Emit(3);
    system->gameObject()->SetActive(false);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    system->gameObject()->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    // Reactivating the parent starts only systems that have playOnAwake set; the child stays idle.
    EXPECT_FALSE(childSystem->isPlaying());
    system->Stop();
    system->Play();  // with children
    EXPECT_TRUE(childSystem->isPlaying());
    // Passing false limits the stop to this system, so the child keeps playing.
    system->Stop(false);
    EXPECT_TRUE(childSystem->isPlaying());
}

TEST_F(ParticleSystemTest, EmitParamsPlaceTurnAndColourSingleParticles) {
    ParticleSystem* system = MakeSystem();
    // Placed away from the origin so that a world position cannot be mistaken for an offset from
    // the object.
    system->transform()->SetPosition({5, 0, 5});
    EmitParams print;
    print.position = Vector3(1, 0.05f, 2);
    print.velocity = Vector3(0);
    print.rotation3D = Vector3(90, 90, 0);
    print.startColor = Color::Red();
    system->Emit(print, 1);
    system->Emit(1);
    ASSERT_EQ(system->particleCount(), 2);
    const Particle& placed = system->particles()[0];
    EXPECT_EQ(placed.position, Vector3(1, 0.05f, 2));
    EXPECT_TRUE(placed.oriented);
    EXPECT_EQ(placed.color, Color::Red());
    // Turned flat: the quad's face points up or down.
    EXPECT_NEAR(std::abs((placed.rotation * Axis::Forward).y), 1.0f, 1e-5f);
    // Without a position the shape places it around the object, in world space.
    EXPECT_LT(Vec3::Distance(system->particles()[1].position, {5, 0, 5}), system->radius + 1e-4f);

    system->simulationSpace = ParticleSpace::Local;
    // The particles so far were placed in world space, so they are cleared before new ones are
    // stored relative to the object.
    system->Clear();
    system->Emit(print, 1);
    // Moving the object after emission must carry the particle along: (1, 0.05, 2) plus (0, 0, 10)
    // gives (1, 0.05, 12).
    system->transform()->SetPosition({0, 0, 10});
    EXPECT_EQ(system->WorldPosition(system->particles()[0]), Vector3(1, 0.05f, 12));
}

TEST_F(ParticleSystemTest, ParticlesShowInScreenshots) {
    ASSERT_TRUE(Display::Open(90, 160, true));
    Camera* camera = MakeTiltedCamera(4, Color::Black());
    ParticleSystem* system = MakeSystem();
    system->startSize = 1.5f;
    system->startColor = Color::Red();
    EmitParams still;
    still.position = Vector3(0);
    still.velocity = Vector3(0);
    system->Emit(still, 1);
    const std::string path = testing::ScreenshotPath(dataDir(), "spark");
    ASSERT_TRUE(Display::SaveScreenshot(path));
    Picture picture(path);
    EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 0, 0}));
    // A particle of size 1.5 at the origin reaches 0.75 to each side, so 1.5 away only the black
    // background shows.
    EXPECT_EQ(picture.Under(*camera, {1.5f, 0, 0}), (testing::Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
