// Steady engine frames and the heap allocations made in them (the aim is none): 2,000 updating
// components each running a routine, and one frame of a level at rest (trigger pairs, animator
// curves with blends and events, tweens, routines, a character controller walking).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

// Load for the component benchmark: a transform write in every Update, plus a routine that keeps
// suspending and resuming.
class Spinner : public Component {
public:
    float angle = 0.0f;
    int ticks = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime;
        transform()->SetLocalRotation(Quat::Euler(0, angle, 0));
    }
    // Alternates the two kinds of wait, so both the next-frame and the timed resumption are part
    // of the measured cost. It has no exit and lives as long as the engine keeps it.
    Routine Tick() {
        while (true) {
            co_await NextFrame{};
            ++ticks;
            co_await WaitSeconds{0.05f};
        }
    }
};

// The caller picks the content folder, since the level benchmark brings its own; the fixed seed
// keeps runs comparable.
EngineConfig BenchConfig(const std::string& contentDir) {
    Debug::SetQuiet(true);
    EngineConfig config;
    config.contentDir = contentDir;
    config.dataDir = "/tmp/hollowmere-bench";
    config.seed = 1;
    return config;
}

void BM_FrameWith2000Components(benchmark::State& state) {
    Engine engine(BenchConfig(HOLLOWMERE_CONTENT_DIR));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Spinner");
        // Lays the objects out in rows of 50, one unit apart: number 123 stands at x 23, z 2.
        object->transform()->SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        Spinner* spinner = object->AddComponent<Spinner>();
        spinner->StartRoutine(spinner->Tick());
    }
    engine.RunFrames(10);  // past the first frames' starts and buffer growth

    bench::AllocationTally allocations;
    // Only the engine step is inside the measured call, so the benchmark loop's own work stays out
    // of the tally.
    for (auto _ : state) allocations.Measure([&] { engine.Step(Engine::kHeadlessFrameTime); });
    state.counters["allocs_per_frame"] = allocations.PerCall();
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWith2000Components)->Arg(2000)->Unit(benchmark::kMicrosecond);

// ---- a level at rest ----

// The float an animator curve drives, and the receiver of its beat events.
class BenchGlow : public Component {
public:
    float amount = 0.0f;
    int beats = 0;
    void OnBeat() { ++beats; }
    // The name given here is what the curves in Pulse.json refer to as "BenchGlow.amount";
    // renaming it means changing the JSON too.
    static void DescribeFields(FieldTable<BenchGlow>& fields) { fields.Field("amount", &BenchGlow::amount); }
};
HM_REGISTER(BenchGlow);
// Ties the "OnBeat" function named by the events in Pulse.json to this method.
HM_ANIMATION_EVENT(BenchGlow, OnBeat);

class StayCounter : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

// Walks a circle with gravity, as a player holding the stick would.
class CircleWalker : public Component {
public:
    CharacterController* controller = nullptr;
    float heading = 0.0f;
    void Update() override {
        // Turning 1.5 radians per second at speed 3 gives a circle of radius 3 / 1.5 = 2 units,
        // closed in about 4.2 seconds. The walker therefore stays near its start and clear of the
        // zones, lamps and coins.
        heading += 1.5f * Time::deltaTime;
        controller->SimpleMove(Vector3(std::cos(heading), 0.0f, std::sin(heading)) * 3.0f);
    }
};

// Switches the animator between its two states now and then, so curves blend.
class PaceSwitcher : public Component {
public:
    Animator* animator = nullptr;
    // Flips "Fast" after each 0.3 second wait, which meets the If condition of one transition and
    // then the IfNot condition of the other. The animator must be set before the first wait ends.
    Routine Switch() {
        bool fast = false;
        while (true) {
            co_await WaitSeconds{0.3f};
            fast = !fast;
            animator->SetBool("Fast", fast);
            co_await NextFrame{};
        }
    }
};

// A content folder with the one animator controller the level uses.
std::string WriteLevelContent() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "hollowmere-bench-level";
    std::filesystem::create_directories(root / "resources" / "Animators");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the folder's path is returned. A file left by an earlier run is
    // overwritten.
    std::ofstream(root / "resources" / "Animators" / "Pulse.json") << R"({"type": "AnimatorController",
 "parameters": [{"name": "Fast", "type": "Bool"}],
 "layers": [{"name": "Base", "defaultState": "Slow",
   "states": [
     {"name": "Slow", "length": 1.2, "loop": true, "events": [{"time": 0.5, "function": "OnBeat"}],
      "curves": [{"field": "BenchGlow.amount", "keys": [[0, 0], [0.5, 0.35], [1, 0]]}]},
     {"name": "Fast", "length": 0.4, "loop": true, "events": [{"time": 0.5, "function": "OnBeat"}],
      "curves": [{"field": "BenchGlow.amount", "keys": [[0, 0], [0.5, 0.6], [1, 0]]}]}],
   "transitions": [
     {"from": "Slow", "to": "Fast", "conditions": [{"parameter": "Fast", "mode": "If"}], "duration": 0.1},
     {"from": "Fast", "to": "Slow", "conditions": [{"parameter": "Fast", "mode": "IfNot"}], "duration": 0.1}]}]})";
    return root.string();
}

// Fills the scene with separate groups: trigger zones from x 8 upwards, lamps at x -10, coins at x
// -15 and the walking player around the origin. The ground is centred at y -0.5 and 1 thick, so
// its top lies at y 0.
void BuildRestingLevel(int triggerPairs, int animators, int tweens) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});

    for (int i = 0; i < triggerPairs; ++i) {
        // Five zones to a row, 4 units apart: pair 7 has column 2 and row 1, hence x 16 and z -4.
        // The zones are 2 wide, so neighbours do not touch.
        const Vector3 at(static_cast<float>(i % 5) * 4.0f + 8.0f, 0.5f,
                         static_cast<float>(i / 5) * 4.0f - 8.0f);
        GameObject* zone = GameObject::Create("Zone");
        zone->transform()->SetPosition(at);
        auto* trigger = zone->AddComponent<BoxCollider>();
        trigger->SetSize({2, 1, 2});
        trigger->SetIsTrigger(true);
        zone->AddComponent<StayCounter>();
        GameObject* crate = GameObject::Create("Crate");
        // The crate shares the zone's centre and is smaller on each axis, so the two overlap from
        // the start and nothing here moves them apart. That keeps the stay callbacks coming.
        crate->transform()->SetPosition(at);
        crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }

    // Loaded once and handed to all the animators, which share this one asset.
    auto* pulse = Resources::Load<AnimatorController>("Animators/Pulse");
    for (int i = 0; i < animators; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform()->SetPosition({-10.0f, 0.0f, static_cast<float>(i)});
        lamp->AddComponent<BenchGlow>();
        auto* animator = lamp->AddComponent<Animator>();
        animator->SetController(pulse);
        auto* switcher = lamp->AddComponent<PaceSwitcher>();
        switcher->animator = animator;
        switcher->StartRoutine(switcher->Switch());
    }

    for (int i = 0; i < tweens; ++i) {
        Transform* coin = GameObject::Create("Coin")->transform();
        coin->SetPosition({-15.0f, 0.5f, static_cast<float>(i)});
        // Even coins move between y 0.5 and 1.0; odd ones run a two-step sequence of 0.2 and 0.3
        // seconds. Both plain tweens and sequences are thus in the measured frame.
        if (i % 2 == 0) {
            Tweens::Move(coin, Vector3(-15.0f, 1.0f, static_cast<float>(i)), 0.6f)
                .SetLoops(-1, LoopType::Yoyo);
        } else {
            Tweens::Sequence()
                .Append(Tweens::Scale(coin, 1.2f, 0.2f))
                .Append(Tweens::Scale(coin, 1.0f, 0.3f).SetEase(Ease::OutBounce))
                .SetLoops(-1);
        }
    }

    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0.01f, 0});
    auto* controller = player->AddComponent<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.6f);
    // The centre is at half the height of 1.6, which puts the controller's lower end at the
    // object's position, just above the ground.
    controller->SetCenter({0, 0.8f, 0});
    player->AddComponent<CircleWalker>()->controller = controller;
}

void BM_SteadyLevelFrame(benchmark::State& state) {
    // WriteLevelContent runs first, as an argument, so the controller file exists before the
    // engine is built on that folder.
    Engine engine(BenchConfig(WriteLevelContent()));
    // Set before the level is built, which creates 30 tweens (10 moves and 20 scalings) and 10
    // sequences.
    Tweens::SetCapacity(64, 32);
    BuildRestingLevel(20, 10, 20);
    engine.RunFrames(120);  // every blend, loop and trigger pair seen at least once

    // What the frames did, so that a level that stopped moving cannot pass for a cheap one.
    auto stays = [] {
        // The search for objects may allocate, so the two counting lambdas are called only before
        // and after the loop, never inside a measured step.
        int total = 0;
        for (StayCounter* counter : FindObjectsOfType<StayCounter>()) total += counter->stays;
        return total;
    };
    auto beats = [] {
        int total = 0;
        for (BenchGlow* glow : FindObjectsOfType<BenchGlow>()) total += glow->beats;
        return total;
    };
    // Taken after the warm-up, so the reported rates cover the measured frames alone.
    const int staysBefore = stays(), beatsBefore = beats();
    Transform* player = FindObjectOfType<CircleWalker>()->transform();
    const Vector3 playerBefore = player->position();
    bench::AllocationTally allocations;
    long frames = 0;
    for (auto _ : state) {
        allocations.Measure([&] { engine.Step(Engine::kHeadlessFrameTime); });
        ++frames;
    }
    state.counters["allocs_per_frame"] = allocations.PerCall();
    state.counters["trigger_stays_per_frame"] = static_cast<double>(stays() - staysBefore) / frames;
    state.counters["animation_events_per_frame"] = static_cast<double>(beats() - beatsBefore) / frames;
    // Reports 1 if the player ended away from where it stood before the loop, otherwise 0. It
    // compares the two end points, not the distance walked.
    state.counters["player_moved"] = glm::length(player->position() - playerBefore) > 0.0f;
}
BENCHMARK(BM_SteadyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
