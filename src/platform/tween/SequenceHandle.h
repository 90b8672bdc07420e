#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"

namespace engine {

// A tween that plays other tweens and callbacks on a timeline. Build it in the frame you make it,
// before it starts; a sequence that has started (or is nested in another) refuses changes.
//     Tweens::Sequence()
//         .Append(Tweens::Scale(t, 1.2f, 0.1f))
//         .Join(Tweens::Fade(get, set, 1.0f, 0.1f))
//         .AppendInterval(0.5f)
//         .AppendCallback([] { ... });
// Its tweens' own delays count as part of their place on the timeline; their loops must be
// finite. A sequence, or any tween in it, whose target is destroyed dies quietly as a whole.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // At the end of the timeline.
    SequenceHandle Append(TweenHandle tween);
    // At the start, moving everything else later by the tween's length.
    SequenceHandle Prepend(TweenHandle tween);
    // At the same time as the last thing appended, prepended or inserted.
    SequenceHandle Join(TweenHandle tween);
    // At `at` seconds; the timeline grows if it ends later.
    SequenceHandle Insert(float at, TweenHandle tween);
    SequenceHandle AppendInterval(float seconds);
    SequenceHandle PrependInterval(float seconds);
    SequenceHandle AppendCallback(std::function<void()> callback);
    SequenceHandle InsertCallback(float at, std::function<void()> callback);

    // The setters of TweenHandle, returning the sequence.
    SequenceHandle SetDelay(float seconds);
    SequenceHandle SetUpdate(bool ignoreTimeScale);
    SequenceHandle SetLoops(int loops);
    SequenceHandle SetAutoKill(bool autoKill);
    SequenceHandle SetTarget(Object* target);
    SequenceHandle OnComplete(std::function<void()> callback);
    SequenceHandle OnUpdate(std::function<void()> callback);
    SequenceHandle OnKill(std::function<void()> callback);
    SequenceHandle Pause();
    SequenceHandle Play();
    SequenceHandle Restart(bool includeDelay = true);

private:
    friend class TweenService;
    friend class Tweens;
    SequenceHandle(uint32_t slot, uint64_t serial) : TweenHandle(slot, serial) {}
    enum class Place { Append, Prepend, Join, Insert };
    SequenceHandle Add(Place place, float at, TweenHandle tween);
};

}  // namespace engine
