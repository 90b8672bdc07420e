/*
 * Runs single tweens through the engine and checks their values, callbacks and lifetime. Most
 * tests start tweens, run an exact number of frames, and compare the result with the time those
 * frames cover, at 60 frames to a second. They cover end values, real and game time, kill and
 * restart, delays and loops, special motions such as shakes and jumps, and what handles do once
 * their tween is gone. Locals captured by reference serve as targets and counters, so they are
 * declared ahead of the tweens that use them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Length of one frame in seconds, used to work out how far a tween should have played.
constexpr float kFrame = Engine::kHeadlessFrameTime;

class TweenTest : public testing::EngineFixture {
protected:
    Transform* MakeTransform(const char* name = "Target") { return GameObject::Create(name)->transform(); }
};

// Every curve lands on the exact end value, and in between follows the curve.
TEST_F(TweenTest, EasedTweensLandExactlyOnTheirEndValues) {
    // A selection that includes curves leaving the range 0 to 1, so a value that overshoots on its
    // way must still end exactly.
    const Ease eases[] = {Ease::Linear,     Ease::InSine,       Ease::OutQuad, Ease::InOutCubic,
                          Ease::OutQuint,   Ease::InOutExpo,    Ease::OutCirc, Ease::InElastic,
                          Ease::OutElastic, Ease::InOutElastic, Ease::InBack,  Ease::OutBack,
                          Ease::OutBounce,  Ease::InOutBounce};
    // These decimals have no exact float form, so start + (end - start) can round to something
    // other than end. The exact comparisons below would catch a tween that finishes by such a sum.
    const Vector3 start(0.3f, 1.1f, -2.7f);
    const Vector3 end(0.1f, 0.7f, -3.3f);
    const float duration = 0.25f;
    for (Ease ease : eases) {
        SCOPED_TRACE(EnumNames::Name(typeid(Ease), static_cast<int>(ease)));
        // Each curve gets its own object, so no value is carried over from the curve before.
        Transform* t = MakeTransform();
        t->SetLocalPosition(start);
        t->SetLocalScale(Vector3(1.0f));
        float value = 0.35f;
        Tweens::LocalMove(t, end, duration).SetEase(ease);
        Tweens::Scale(t, 0.95f, duration).SetEase(ease);
        Tweens::LocalRotate(t, Vector3(10, 250, -30), duration).SetEase(ease);
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0.9f, duration).SetEase(ease);

        // 6 frames are 0.1 s of 0.25 s, a progress of 0.4. With the linear curve value is 0.35 +
        // 0.55 * 0.4 = 0.57 and y is 1.1 - 0.4 * 0.4 = 0.94.
        Frames(6);
        double played = 0.0;
        for (int i = 0; i < 6; ++i) played += static_cast<double>(kFrame);
        const float e = Easing::Evaluate(ease, static_cast<float>(played / duration));
        EXPECT_NEAR(value, 0.35f + (0.9f - 0.35f) * e, 1e-5f);
        EXPECT_NEAR(t->localPosition().y, 1.1f + (0.7f - 1.1f) * e, 1e-5f);

        // 16 frames in all are about 0.267 s, past the end of the 0.25 s.
        Frames(10);
        EXPECT_EQ(t->localPosition(), end);
        EXPECT_EQ(t->localScale(), Vector3(0.95f));
        // The end rotation must equal the one built directly from the angles, not merely one near
        // it.
        EXPECT_EQ(t->localRotation(), Quat::Euler(Vector3(10, 250, -30)));
        EXPECT_EQ(value, 0.9f);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeStandsStill) {
    Transform* game = MakeTransform("Game");
    Transform* real = MakeTransform("Real");
    TweenHandle gameMove = Tweens::MoveX(game, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenHandle realMove = Tweens::MoveX(real, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;

    // Half a second of real time: the linear move on real time is half way to 10, while the other
    // has not accumulated any time.
    Frames(30);
    EXPECT_EQ(game->position().x, 0.0f);
    EXPECT_EQ(gameMove.Elapsed(), 0.0f);
    EXPECT_NEAR(real->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(realMove.Elapsed(), 0.5f, 1e-4f);

    // 61 frames in all, one more than the 1 s needs, so rounding in the frame length cannot leave
    // the move unfinished.
    Frames(31);
    EXPECT_FALSE(realMove.IsActive());
    EXPECT_EQ(real->position().x, 10.0f);
    // Stopped game time is not a pause: the tween still counts as playing and goes on by itself
    // when the scale rises.
    EXPECT_TRUE(gameMove.IsPlaying());
    EXPECT_EQ(game->position().x, 0.0f);

    Time::timeScale = 0.5f;
    // 60 frames at half speed give 0.5 s of game time, and so half of the way to 10.
    Frames(60);
    EXPECT_NEAR(game->position().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, DelayedCallRunsOnRealTimeByDefault) {
    Time::timeScale = 0.0f;
    int realCalls = 0;
    int gameCalls = 0;
    TweenHandle real = Tweens::DelayedCall(0.5f, [&] { ++realCalls; });
    // The last argument, false, puts this call on game time, which stands still for now.
    Tweens::DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);

    // 29 frames are about 0.483 s, just short of 0.5 s. The next frame reaches it.
    Frames(29);
    EXPECT_EQ(realCalls, 0);
    EXPECT_TRUE(real.IsActive());
    Frames(1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_FALSE(real.IsActive());

    // Two more seconds show that the real call does not repeat and that the game call is still
    // waiting.
    Frames(120);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    Time::timeScale = 1.0f;
    Seconds(0.5f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    int calls = 0;
    // Both calls are due at the same time, so the exception is thrown in the frame in which the
    // other call has to run as well.
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("broken callback"); });
    Tweens::DelayedCall(0.1f, [&] { ++calls; });
    Seconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log().Contains("broken callback", LogLevel::Exception));
    // The tween whose callback threw is removed like any other and does not stay behind to throw
    // again.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillNeverCompletesUnlessAskedTo) {
    // The field x is read only when complete is true. After a plain kill the expected position is
    // the one reached, so the -1 is never compared.
    struct Case {
        const char* name;
        bool complete;
        int completions;
        float x;
    };
    const Case cases[] = {{"plain kill", false, 0, -1.0f}, {"kill with completion", true, 1, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeTransform();
        int completions = 0;
        int kills = 0;
        TweenHandle move =
            Tweens::MoveX(t, 4.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        Frames(10);
        // The position is noted after 10 of 60 frames, because a plain kill must leave the object
        // exactly where it is.
        const float reached = t->position().x;
        EXPECT_GT(reached, 0.0f);
        move.Kill(c.complete);
        EXPECT_FALSE(move.IsActive());
        EXPECT_EQ(t->position().x, c.complete ? c.x : reached);
        // Runs past the time at which the move would have ended, so a tween that was still alive
        // would show in the position or in the counts.
        Frames(90);
        EXPECT_EQ(completions, c.completions);
        // OnKill runs once in both cases, with or without completion.
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(t->position().x, c.complete ? c.x : reached);
        // Calls on a dead handle do nothing.
        move.Restart();
        move.Kill(true);
        move.Complete();
        EXPECT_FALSE(move.IsActive());
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
    }

    // Killed by its own update in the frame it would finish: no completion either.
    int lastCompletions = 0;
    TweenHandle last;
    last = Tweens::LocalMoveZ(MakeTransform(), 1.0f, 0.05f)
               .OnUpdate([&] {
                   // In the final frame the elapsed time has already reached the duration when the
                   // update callback runs. The kill therefore lands before completion is reported.
                   if (last.Elapsed() >= last.Duration()) last.Kill();
               })
               .OnComplete([&] { ++lastCompletions; });
    Frames(10);
    EXPECT_FALSE(last.IsActive());
    EXPECT_EQ(lastCompletions, 0);

    // A delayed call killed before its time never calls back.
    int calls = 0;
    TweenHandle call = Tweens::DelayedCall(0.2f, [&] { ++calls; });
    Frames(5);
    call.Kill();
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TweenOnADestroyedObjectDiesQuietly) {
    GameObject* mover = GameObject::Create("Mover");
    GameObject* owner = GameObject::Create("Owner");
    int updates = 0;
    int callbacks = 0;
    float value = 0.0f;
    TweenHandle move = Tweens::Move(mover->transform(), Vector3(5, 0, 0), 1.0f)
                           .OnUpdate([&] { ++updates; })
                           .OnComplete([&] { ++callbacks; })
                           .OnKill([&] { ++callbacks; });
    // This tween works through a getter and a setter and so knows no object. SetTarget is what
    // ties its life to the owner.
    TweenHandle fade = Tweens::Fade([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                           .SetTarget(owner)
                           .OnComplete([&] { ++callbacks; })
                           .OnKill([&] { ++callbacks; });
    Frames(5);
    // The update callback runs once a frame, which makes the counter below a measure of how long
    // the move stayed alive.
    EXPECT_EQ(updates, 5);

    Destroy(mover);  // at the end of this frame
    DestroyImmediate(owner);
    Frames(1);
    EXPECT_EQ(updates, 6);  // the mover still lived during this frame's tweens
    EXPECT_FALSE(fade.IsActive());
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    // Enough frames for both tweens to have finished. Neither OnComplete nor OnKill may run for a
    // tween whose target was destroyed.
    Frames(60);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Kill(true);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, RestartReplaysATweenKeptAfterCompletion) {
    Transform* t = MakeTransform();
    int completions = 0;
    // Without SetAutoKill(false) the tween would be gone after its completion and Restart would
    // have nothing to replay.
    TweenHandle grow = Tweens::Scale(t, 2.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // 31 frames, one more than the 0.5 s needs. The tween is then kept but idle: active and
    // complete, yet not playing.
    Frames(31);
    EXPECT_TRUE(grow.IsActive());
    EXPECT_TRUE(grow.IsComplete());
    EXPECT_FALSE(grow.IsPlaying());
    EXPECT_EQ(t->localScale(), Vector3(2.0f));
    EXPECT_EQ(completions, 1);

    // Play does not replay a finished tween; Restart goes back to the start value at once.
    grow.Play();
    Frames(5);
    EXPECT_EQ(completions, 1);
    grow.Restart();
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
    EXPECT_TRUE(grow.IsPlaying());
    // 15 frames are 0.25 s, half of the duration, so the scale lies strictly between its ends
    // whatever the default curve.
    Frames(15);
    EXPECT_GT(t->localScale().x, 1.0f);
    EXPECT_LT(t->localScale().x, 2.0f);

    // Paused half way it holds; played again it finishes.
    grow.Pause();
    const float held = t->localScale().x;
    Frames(30);
    EXPECT_EQ(t->localScale().x, held);
    grow.Play();
    // With the 15 frames before the pause this makes 31 again. The 30 paused frames do not count
    // towards the duration.
    Frames(16);
    EXPECT_EQ(t->localScale(), Vector3(2.0f));
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(grow.IsActive());
    grow.Kill();
    EXPECT_FALSE(grow.IsActive());
}

TEST_F(TweenTest, RestartWaitsForTheDelayAgainAndLoopsRepeat) {
    Transform* t = MakeTransform();
    int completions = 0;
    TweenHandle move = Tweens::MoveX(t, 1.0f, 0.25f)
                           .SetEase(Ease::Linear)
                           .SetDelay(0.5f)
                           .SetLoops(2, LoopType::Yoyo)
                           .SetAutoKill(false)
                           .OnComplete([&] { ++completions; });
    // The duration counts both loops, 2 * 0.25, but not the delay. With false it is the length of
    // one loop.
    EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(move.Duration(false), 0.25f);
    Frames(30);  // the delay
    EXPECT_NEAR(t->position().x, 0.0f, 1e-5f);
    Frames(15);  // the first loop
    EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
    // 8 of 15 frames are a little over half, so x is about 1 - 0.53 = 0.47, which is why the
    // tolerance is so wide.
    Frames(8);  // half way back
    EXPECT_NEAR(t->position().x, 0.5f, 0.05f);
    Frames(7);
    EXPECT_EQ(t->position().x, 0.0f);  // a yoyo with two loops ends where it started
    EXPECT_EQ(completions, 1);

    move.Restart();
    // One frame short of the 0.5 s delay, so a restart that skipped the delay would already have
    // moved the object.
    Frames(29);
    EXPECT_EQ(t->position().x, 0.0f);
    // The last frame of the delay, then 30 frames for both loops of 0.25 s.
    Frames(1 + 30);
    EXPECT_EQ(completions, 2);

    // Three restarting loops: one completion, at the end of the third.
    int ends = 0;
    Tweens::LocalMoveY(t, 2.0f, 0.25f).SetLoops(3).OnComplete([&] { ++ends; });
    // Three loops of 0.25 s take 45 frames. At 44 the third is still one frame short.
    Frames(44);
    EXPECT_EQ(ends, 0);
    Frames(1);
    EXPECT_EQ(ends, 1);
    // Each loop starts over instead of turning back, so an odd or even count would end on the
    // target value alike.
    EXPECT_EQ(t->localPosition().y, 2.0f);
}

TEST_F(TweenTest, ShakeReturnsToWhereItStarted) {
    Transform* t = MakeTransform();
    const Vector3 rest(1.0f, 2.0f, 3.0f);
    t->SetLocalPosition(rest);
    const Vector3 strength(0.6f, 0.3f, 0.0f);
    TweenHandle shake = Tweens::ShakePosition(t, 0.5f, strength, 10, 90.0f, true);
    float furthest = 0.0f;
    // Checks every frame but the last of the 30. The limit holds for each axis on its own, not for
    // the length of the offset.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        const Vector3 offset = t->localPosition() - rest;
        EXPECT_EQ(offset.z, 0.0f);  // an axis without strength stays still
        EXPECT_LE(std::abs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::abs(offset.y), strength.y + 1e-5f);
        furthest = std::max(furthest, glm::length(offset));
    }
    // Without this the limits above would also hold for a shake that never moved the object.
    EXPECT_GT(furthest, 0.1f);
    EXPECT_TRUE(shake.IsActive());
    Frames(1);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(t->localPosition(), rest);

    // Killed with completion it snaps back too; a shake without fading ends at rest as well.
    Tweens::ShakePosition(t, 1.0f, Vector3(1.0f), 20, 180.0f, false).Kill(true);
    EXPECT_EQ(t->localPosition(), rest);
    Tweens::ShakePosition(t, 0.3f, Vector3(0.0f, 0.0f, 2.0f), 5, 0.0f, false);
    // 5 of 18 frames: the shake is under way, on z only, because x and y have no strength.
    Frames(5);
    EXPECT_NE(t->localPosition(), rest);
    EXPECT_EQ(t->localPosition().x, rest.x);
    Frames(20);
    EXPECT_EQ(t->localPosition(), rest);
}

TEST_F(TweenTest, JumpArcsToItsEndPoint) {
    Transform* t = MakeTransform();
    t->SetPosition(Vector3(0, 1, 0));
    // Start and end share the height 1, so the arc of height 4 alone decides y: its top is at 1 +
    // 4 = 5. The x and z values move evenly along the ground and are half way there at the same
    // moment.
    TweenHandle jump = Tweens::Jump(t, Vector3(2, 1, 4), 4.0f, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);  // half way: at the top of the arc
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(t->position().y, 5.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(t->position(), Vector3(2, 1, 4));
    EXPECT_FALSE(jump.IsActive());

    // Two hops touch down half way.
    Tweens::Jump(t, Vector3(0, 1, 0), 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    // With two hops in 0.5 s each takes 0.25 s, or 15 frames. A single hop would be at its top
    // here, with y at 2.
    Frames(15);
    EXPECT_NEAR(t->position().y, 1.0f, 1e-3f);
}

TEST_F(TweenTest, ColourAndAlphaTweensThroughGetterAndSetter) {
    engine::Color tint = engine::Color::White();
    float alpha = 1.0f;
    Tweens::Color([&] { return tint; }, [&](const engine::Color& c) { tint = c; },
                  engine::Color(0.2f, 0.4f, 0.6f, 0.8f), 0.2f);
    engine::Color image(0.5f, 0.5f, 0.5f, 1.0f);
    // For a colour, Fade changes the alpha alone: red, green and blue must still be 0.5 at the
    // end. The float version below drives the value itself.
    Tweens::Fade([&] { return image; }, [&](const engine::Color& c) { image = c; }, 0.0f, 0.2f);
    Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.25f, 0.2f);
    Vector3 v(0.0f);
    Tweens::To([&] { return v; }, [&](const Vector3& x) { v = x; }, Vector3(1, 2, 3), 0.2f);
    // 12 frames are exactly 0.2 s, so each of the four tweens ends in the last of them and its end
    // value can be compared exactly.
    Frames(12);
    EXPECT_EQ(tint, engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(image, engine::Color(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(alpha, 0.25f);
    EXPECT_EQ(v, Vector3(1, 2, 3));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Transform* t = MakeTransform();
    std::vector<std::string> events;
    // Filled in by the first callback when it starts the move, so it names nothing until 0.1 s
    // have passed.
    TweenHandle second;
    // A tween started in a callback runs; one that kills itself from its update never completes.
    Tweens::DelayedCall(0.1f, [&] {
        events.push_back("first");
        second = Tweens::MoveX(t, 3.0f, 0.2f).OnComplete([&] { events.push_back("second"); });
    });
    // Declared apart from its assignment so that the update callback can refer to the tween it
    // belongs to.
    TweenHandle self;
    int selfUpdates = 0;
    // Moves y while the tween started above moves x of the same transform. The exact x at the end
    // shows that they do not overwrite each other.
    self = Tweens::MoveY(t, 9.0f, 1.0f)
               .OnUpdate([&] {
                   if (++selfUpdates == 3) self.Kill();
               })
               .OnComplete([&] { events.push_back("self"); });
    // Killing another tween from a callback.
    TweenHandle victim = Tweens::DelayedCall(0.3f, [&] { events.push_back("victim"); });
    // Fires at 0.15 s, half way to the 0.3 s of the victim, which therefore never adds its name.
    Tweens::DelayedCall(0.15f, [&] { victim.Kill(); });
    // Restarting a kept tween from its own completion replays it.
    int laps = 0;
    TweenHandle lap;
    lap = Tweens::DelayedCall(0.1f, [&] {
              // The first and second completion restart the tween and the third lets it rest, so
              // it ends complete with laps at 3.
              if (++laps < 3) lap.Restart();
          }).SetAutoKill(false);

    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(laps, 3);
    EXPECT_TRUE(lap.IsComplete());
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float value = 0.0f;
    int completions = 0;
    Tweens::Move(a->transform(), Vector3(1), 1.0f);
    Tweens::Scale(a->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(a);
    Tweens::Sequence().Append(Tweens::Rotate(a->transform(), Vector3(0, 90, 0), 1.0f));
    TweenHandle other = Tweens::Move(b->transform(), Vector3(1), 1.0f);
    // The sequence counts as one: the rotation inside it is not counted on its own, or the number
    // would be 6.
    EXPECT_EQ(Tweens::ActiveCount(), 5);

    // The four are the move, the scale, the value tween tied to the object by SetTarget, and the
    // sequence, which matches through the rotation nested in it. The tween on the other object is
    // untouched.
    EXPECT_EQ(Tweens::Kill(a, true), 4);  // the object matches the tweens of its transform too
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a->transform()->localScale(), Vector3(2.0f));
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    // The transform's tween is already gone, so the same search through its object finds nothing.
    EXPECT_EQ(Tweens::Kill(b), 0);

    Tweens::DelayedCall(1.0f, [] {});
    Tweens::Move(b->transform(), Vector3(2), 1.0f);
    // KillAll also reaches the delayed call, which has no target that a search could find.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheEngine) {
    // A handle that names no tween accepts every call below, including a whole chain of settings,
    // and reports a duration of 0.
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    none.SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([] {}).Pause().Play();
    EXPECT_EQ(none.Duration(), 0.0f);

    int calls = 0;
    TweenHandle kept = Tweens::DelayedCall(0.1f, [&] { ++calls; });
    // A move without a transform gives back the same empty handle and a warning, so callers can go
    // on chaining without a check.
    EXPECT_EQ(Tweens::Move(nullptr, Vector3(1), 1.0f), TweenHandle());
    EXPECT_TRUE(log().Contains("no transform", LogLevel::Warning));
    Restart();  // a new engine: the old tween is gone and the handle names nothing in the new one
    // Gives the new engine a tween of its own, one that the old handle could be mistaken for if
    // handles were told apart by position alone.
    Tweens::DelayedCall(0.1f, [] {});
    EXPECT_FALSE(kept.IsActive());
    // Completing through the old handle must not run the old callback, so calls stays at 0.
    kept.Complete();
    Frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CapacityIsReusedAcrossManyShortTweens) {
    // A round has 40 moves and 8 scales, 48 tweens, in flight together with 8 sequences, which
    // stays under 50 and 10. Over 20 rounds 960 tweens are made, so the room has to be used again.
    Tweens::SetCapacity(50, 10);
    Transform* t = MakeTransform();
    int completions = 0;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 40; ++i)
            Tweens::LocalMoveX(t, static_cast<float>(i), 0.05f).OnComplete([&] { ++completions; });
        for (int i = 0; i < 8; ++i)
            Tweens::Sequence().Append(Tweens::Scale(t, 1.0f, 0.05f)).AppendInterval(0.01f);
        // 5 frames are about 0.083 s. The moves need 0.05 s and the sequences 0.06 s, so each
        // round is finished before the next begins.
        Frames(5);
    }
    EXPECT_EQ(completions, 20 * 40);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
