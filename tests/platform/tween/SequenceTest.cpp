/*
 * Plays sequences through the engine frame by frame and checks when their steps fire, in what
 * order, and what is left behind. Callbacks append a name and a frame number to a shared event
 * list, which the tests compare with a timeline worked out from the same frame length. The later
 * tests cover restarting, completing, killing, looping, misuse and the destruction of targets. A
 * sequence is built completely before the first frame is run, since its timeline is fixed once it
 * has started.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Adds an event log and frame arithmetic to the engine fixture. The callbacks from Note hold a
// pointer to the fixture, so they may run only while it is alive.
class SequenceTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Read after the base set-up, so that frames the engine counted before the test do not
        // shift the recorded numbers.
        _start = Time::frameCount;
    }
    // A callback that notes its name and the frame (counted from the test's start) it ran in.
    std::function<void()> Note(std::string name) {
        return [this, name] { events.emplace_back(name, Time::frameCount - _start); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event.first);
        return names;
    }
    // Gives the frame of the first event with that name, or -1 if it never ran. FrameAt returns at
    // least 1, so a missing event cannot match an expected frame.
    int FrameOf(const std::string& name) const {
        for (const auto& event : events) {
            if (event.first == name) return event.second;
        }
        return -1;
    }
    // The first frame by whose end `seconds` of 1/60 s frames have passed.
    static int FrameAt(double seconds) {
        // Adds frame by frame in double, so the expected frame carries the same kind of
        // accumulated rounding as played time. For 0.2 s it returns 12. The 1e-9 keeps a sum that
        // falls short by rounding alone from costing an extra frame.
        double played = 0.0;
        int frame = 0;
        while (played + 1e-9 < seconds) {
            played += static_cast<double>(Engine::kHeadlessFrameTime);
            ++frame;
        }
        // Something due at time zero still needs one frame to run in, so the result is never 0.
        return std::max(frame, 1);
    }
    // The getter and setter hold a reference to the caller's float, which must outlive the tween.
    // The linear ease keeps values between the ends easy to predict.
    static TweenHandle ToValue(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    std::vector<std::pair<std::string, int>> events;

private:
    int _start = 0;
};

TEST_F(SequenceTest, TimelineCallbacksAndTweensFireAtTheirTimes) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    SequenceHandle sequence = Tweens::Sequence()
                                  .AppendCallback(Note("start"))                               // 0
                                  .Append(ToValue(x, 1.0f, 0.5f).OnComplete(Note("x")))        // 0 .. 0.5
                                  .Join(ToValue(y, 1.0f, 0.25f).OnComplete(Note("y")))         // 0 .. 0.25
                                  .AppendInterval(0.25f)                                       // 0.5 .. 0.75
                                  .AppendCallback(Note("after interval"))                      // 0.75
                                  .InsertCallback(0.3f, Note("inserted"))                      // 0.3
                                  .Insert(0.6f, ToValue(z, 1.0f, 0.1f).OnComplete(Note("z")))  // 0.6 .. 0.7
                                  .PrependInterval(0.2f)  // everything 0.2 later
                                  .OnComplete(Note("done"));
    // 0.5 for x, 0.25 for the interval and 0.2 put in front. The joined y and the inserted z both
    // end inside that span, so they add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.95f);
    // 70 frames are about 1.17 s, enough to pass the end at 0.95 s, which falls in frame 57.
    Frames(70);

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"start", "y", "inserted", "x", "z", "after interval", "done"}));
    // Kept as the float value 0.2f widened to double, like double(0.3f) below, so the expected
    // times start from the very numbers the sequence was given.
    const double shift = 0.2f;
    EXPECT_EQ(FrameOf("start"), FrameAt(shift));
    EXPECT_EQ(FrameOf("y"), FrameAt(shift + 0.25f));
    EXPECT_EQ(FrameOf("inserted"), FrameAt(shift + double(0.3f)));
    EXPECT_EQ(FrameOf("x"), FrameAt(shift + 0.5f));
    EXPECT_EQ(FrameOf("z"), FrameAt(shift + double(0.6f) + double(0.1f)));
    EXPECT_EQ(FrameOf("after interval"), FrameAt(shift + 0.75f));
    // Completion is reported in the same frame as the last callback and, by the order of names
    // above, after it.
    EXPECT_EQ(FrameOf("done"), FrameOf("after interval"));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndPrependKeepTheirPlace) {
    float v = 0.0f, w = 0.0f;
    SequenceHandle inner = Tweens::Sequence()
                               .AppendCallback(Note("inner start"))
                               .Append(ToValue(v, 1.0f, 0.1f))
                               .AppendCallback(Note("inner end"));
    // The prepended 0.05 s pushes back all that was added before it: w runs 0 to 0.05, the
    // interval ends at 0.15, and the inner sequence fills 0.15 to 0.25. "outer end" then shares
    // its moment with "inner end" and must follow it.
    Tweens::Sequence()
        .AppendInterval(0.1f)
        .Append(inner)
        .Prepend(ToValue(w, 1.0f, 0.05f).OnComplete(Note("w")))
        .AppendCallback(Note("outer end"));
    Frames(20);
    EXPECT_EQ(Names(), (std::vector<std::string>{"w", "inner start", "inner end", "outer end"}));
    EXPECT_EQ(FrameOf("w"), FrameAt(0.05f));
    EXPECT_EQ(FrameOf("inner start"), FrameAt(double(0.05f) + double(0.1f)));
    EXPECT_EQ(FrameOf("outer end"), FrameOf("inner end"));
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(w, 1.0f);
    EXPECT_FALSE(inner.IsActive());  // went with its parent
}

// A pressed button: two kept, paused sequences on real time, restarted and paused in turn while
// the game is paused.
TEST_F(SequenceTest, PausedKeptSequencesRestartFromTheirStart) {
    Transform* t = GameObject::Create("Button")->transform();
    SequenceHandle down = Tweens::Sequence()
                              .Append(Tweens::Scale(t, 0.95f, 0.3f).SetEase(Ease::Linear))
                              .SetAutoKill(false)
                              .SetUpdate(true)
                              .Pause();
    SequenceHandle up = Tweens::Sequence()
                            .Append(Tweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::OutBounce))
                            .SetAutoKill(false)
                            .SetUpdate(true)
                            .Pause();
    // With game time stopped, any movement below can come only from SetUpdate(true), which puts
    // the sequences on real time.
    Time::timeScale = 0.0f;
    Frames(10);
    // Ten frames have passed, yet both sequences were paused before their first frame and have not
    // touched the scale.
    EXPECT_EQ(t->localScale(), Vector3(1.0f));

    up.Pause();
    down.Restart();
    // 9 frames are 0.15 s, half of the 0.3 s, so the linear scale is half way from 1 to 0.95.
    Frames(9);
    EXPECT_NEAR(t->localScale().x, 0.975f, 1e-4f);

    down.Pause();
    up.Restart();
    // 13 frames are about 0.217 s, just past the 0.2 s of the release.
    Frames(13);
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
    EXPECT_TRUE(up.IsComplete());

    up.Pause();
    down.Restart();
    EXPECT_EQ(t->localScale(), Vector3(1.0f));  // back to the start it took the first time
    // 19 frames are about 0.317 s, so the press runs to its end this time. SetAutoKill(false) then
    // keeps both handles usable for the next press.
    Frames(19);
    EXPECT_EQ(t->localScale(), Vector3(0.95f));
    EXPECT_TRUE(down.IsActive());
    EXPECT_TRUE(up.IsActive());
}

// A hit flash killed with completion lands on its final values; internal callbacks stay silent
// unless the completion asks for them.
TEST_F(SequenceTest, CompletingASequenceAppliesEveryTweenInOrder) {
    Transform* t = GameObject::Create("Enemy")->transform();
    float rim = 0.0f;
    int inner = 0;
    int completed = 0;
    // Builds a new sequence on each call, because the first one is gone once it has been killed.
    auto flash = [&] {
        return Tweens::Sequence()
            .Append(Tweens::Scale(t, 1.3f, 0.1f))
            .Join(ToValue(rim, 1.0f, 0.1f))
            .AppendCallback([&] { ++inner; })
            .Append(Tweens::Scale(t, 1.0f, 0.2f))
            .Join(ToValue(rim, 0.0f, 0.2f))
            .OnComplete([&] { ++completed; });
    };
    SequenceHandle first = flash();
    Frames(3);
    EXPECT_GT(t->localScale().x, 1.0f);
    // Only 0.05 s have played, so the second pair of tweens has not begun. Completion must still
    // apply them after the first pair: in the other order the scale would end at 1.3 and rim at 1.
    first.Kill(true);
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
    EXPECT_EQ(rim, 0.0f);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completed, 1);

    SequenceHandle second = flash();
    Frames(2);
    // Passing true lets the callback inside the timeline run on the way to the end, so inner goes
    // from 0 to 1. With auto kill left on, completing also ends the sequence.
    second.Complete(true);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
}

TEST_F(SequenceTest, KillFromInsideACallbackStopsTheRest) {
    // Declared before it is built so that the callback can capture it by reference. It is assigned
    // before any frame runs, so the callback finds the live handle.
    SequenceHandle sequence;
    sequence = Tweens::Sequence()
                   .AppendCallback(Note("a"))
                   .AppendInterval(0.1f)
                   .AppendCallback([&] {
                       // The 0 is only a filler for the frame, since this test compares names
                       // alone.
                       events.emplace_back("kill", 0);
                       sequence.Kill();
                   })
                   .AppendCallback(Note("same time, after the kill"))
                   .AppendInterval(0.1f)
                   .AppendCallback(Note("later"))
                   .OnComplete(Note("complete"))
                   .OnKill(Note("killed"));
    Frames(30);
    // The kill takes effect in the middle of the pass: the callback due at the same 0.1 s is
    // skipped. OnKill runs, OnComplete does not.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "kill", "killed"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    Transform* t = GameObject::Create("Looper")->transform();
    int laps = 0;
    int completions = 0;
    SequenceHandle sequence = Tweens::Sequence()
                                  .Append(Tweens::MoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear))
                                  .AppendCallback([&] { ++laps; })
                                  .SetLoops(3)
                                  .OnComplete([&] { ++completions; });
    // A lap takes 6 frames. After 8 the second lap is 2 frames in, which puts x near 0.33.
    Frames(8);
    EXPECT_EQ(laps, 1);
    EXPECT_LT(t->position().x, 0.5f);  // the second lap starts the move again from its start
    // 19 frames in all are about 0.317 s, past three laps of 0.1 s. The completion counts once for
    // the whole run, not once a lap.
    Frames(11);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());

    // Restarting undoes the steps latest first, so a value two steps share is back at its very start.
    t->SetLocalScale(Vector3(1.0f));
    // The first step starts from 1 and the second from the 2 it left. Undoing the first and then
    // the second would leave 2, which is why the order matters for the check after Restart.
    SequenceHandle steps = Tweens::Sequence()
                               .Append(Tweens::Scale(t, 2.0f, 0.1f))
                               .Append(Tweens::Scale(t, 3.0f, 0.1f))
                               .SetAutoKill(false);
    Frames(15);
    EXPECT_EQ(t->localScale(), Vector3(3.0f));
    steps.Restart();
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
    Frames(15);
    EXPECT_EQ(t->localScale(), Vector3(3.0f));
}

TEST_F(SequenceTest, MisuseIsRefusedWithAWarning) {
    float a = 0.0f, b = 0.0f;
    TweenHandle shared = ToValue(a, 1.0f, 0.2f);
    // The first sequence to take the tween owns it. The second refuses it but still accepts the
    // next one, so its duration is the 0.1 s of b alone.
    SequenceHandle first = Tweens::Sequence().Append(shared);
    SequenceHandle second = Tweens::Sequence().Append(shared).Append(ToValue(b, 1.0f, 0.1f));
    EXPECT_FLOAT_EQ(second.Duration(), 0.1f);
    EXPECT_TRUE(log().Contains("one sequence only", LogLevel::Warning));

    // A nested tween follows its sequence and takes no orders of its own.
    EXPECT_TRUE(shared.IsActive());
    // Pausing the parent pauses the nested tween, and the parent's Play below is what sets it
    // going again.
    first.Pause();
    EXPECT_FALSE(shared.IsPlaying());
    shared.Play();
    EXPECT_TRUE(log().Contains("Play is refused", LogLevel::Warning));
    first.Play();
    Frames(2);
    EXPECT_TRUE(shared.IsPlaying());

    // A started sequence keeps its timeline.
    first.AppendInterval(5.0f);
    // The interval was dropped, so the length is still that of the one shared tween.
    EXPECT_FLOAT_EQ(first.Duration(), 0.2f);
    EXPECT_TRUE(log().Contains("cannot change once it has started", LogLevel::Warning));

    // A tween that loops forever plays once inside a sequence.
    int completions = 0;
    Tweens::Sequence().Append(ToValue(b, 2.0f, 0.1f).SetLoops(-1)).OnComplete([&] { ++completions; });
    EXPECT_TRUE(log().Contains("loops forever", LogLevel::Warning));
    // The second sequence also still writes b, towards 1, but it finishes after 4 of these frames.
    // The new one finishes after 6, so the last value written is 2.
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(b, 2.0f);
}

TEST_F(SequenceTest, SequenceDiesQuietlyWithATargetOfItsTweens) {
    GameObject* pickup = GameObject::Create("Pickup");
    int callbacks = 0;
    SequenceHandle jump = Tweens::Sequence()
                              .Append(Tweens::Jump(pickup->transform(), Vector3(1, 0, 1), 4.0f, 1, 0.7f))
                              .AppendCallback([&] { ++callbacks; })
                              .OnComplete([&] { ++callbacks; })
                              .OnKill([&] { ++callbacks; });
    Frames(5);
    // The jump is 5 frames into its 42. The 60 frames that follow would be enough to finish it, so
    // a count of zero shows that neither its end nor its kill was reported.
    DestroyImmediate(pickup);
    Frames(60);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(callbacks, 0);

    // Destroyed by a callback of the very pass that is about to move it.
    GameObject* doomed = GameObject::Create("Doomed");
    // The callback sits at time zero, directly before the move, so the transform disappears
    // between two steps of the same frame.
    SequenceHandle doom = Tweens::Sequence()
                              .AppendCallback([&] { DestroyImmediate(doomed); })
                              .Append(Tweens::Move(doomed->transform(), Vector3(3, 0, 0), 0.5f))
                              .OnComplete([&] { ++callbacks; });
    Frames(2);
    EXPECT_FALSE(doom.IsActive());
    EXPECT_EQ(callbacks, 0);

    // The sequence's own target counts as well.
    GameObject* owner = GameObject::Create("Owner");
    // This sequence holds no tween that could tie it to an object, so SetTarget is its only link
    // to the owner.
    SequenceHandle timer =
        Tweens::Sequence().AppendInterval(1.0f).OnComplete([&] { ++callbacks; }).SetTarget(owner);
    Frames(2);
    Destroy(owner);
    // Destroy waits for the end of the frame, so the timer may see one more pass. Only 4 frames
    // have played by then, far from its 1 s, so it ended because of the owner and not by
    // finishing.
    Frames(2);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace engine
