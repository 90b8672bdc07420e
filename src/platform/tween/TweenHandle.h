#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace engine {

class Object;
struct Tween;

// A value naming one tween of the tween service. Copy it and keep it as long as you like: once
// the tween has been killed (or has finished and auto-killed) IsActive() reads false and every
// call does nothing. A default-made handle names no tween.
//
// Setters return the handle so calls chain:
//     Tweens::Scale(t, 0.95f, 0.3f).SetEase(Ease::Linear).SetUpdate(true).OnComplete(done);
// Set a tween up before adding it to a sequence; once nested, the sequence drives it and the
// playback calls (Pause, Play, Restart, Complete, Kill) on the nested tween are refused.
class TweenHandle {
public:
    TweenHandle() = default;

    // Default OutQuad. A sequence does not ease; its tweens do.
    TweenHandle SetEase(Ease ease);
    // The Back overshoot or Elastic amplitude, and the Elastic period (0: the usual values).
    TweenHandle SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // Seconds before the tween starts; its start values are taken when the delay is over.
    TweenHandle SetDelay(float seconds);
    // True: runs on real time (Time::unscaledDeltaTime), so it plays on while the game is paused.
    TweenHandle SetUpdate(bool ignoreTimeScale);
    // Total number of plays; -1 loops forever. Yoyo plays every second loop backwards.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart);
    // Default true: the tween is killed when it completes. False keeps it for Restart().
    TweenHandle SetAutoKill(bool autoKill);
    // The tween dies quietly (no callback) once this object is destroyed. Transform tweens
    // already watch their transform.
    TweenHandle SetTarget(Object* target);
    TweenHandle OnComplete(std::function<void()> callback);
    // After the value has been applied, every frame the tween advances.
    TweenHandle OnUpdate(std::function<void()> callback);
    // When the tween is killed by Kill, KillAll, Kill(target) or auto-kill; not when it dies
    // with its target.
    TweenHandle OnKill(std::function<void()> callback);

    // Kills the tween where it is. With complete = true its end value is applied first and
    // OnComplete fires; without, OnComplete never fires.
    void Kill(bool complete = false);
    TweenHandle Pause();
    // Resumes a paused tween; a completed one stays complete (use Restart).
    TweenHandle Play();
    // Back to the start values and playing again, with the delay unless includeDelay is false.
    TweenHandle Restart(bool includeDelay = true);
    // Jumps to the end and fires OnComplete (then auto-kills). withCallbacks also fires the
    // callbacks of a sequence's timeline and of its tweens that are passed on the way.
    void Complete(bool withCallbacks = false);

    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, without the delay; only the current loop when includeLoops is false.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;

    bool operator==(const TweenHandle& other) const = default;

protected:
    friend class TweenService;
    friend class SequenceHandle;
    friend class Tweens;
    TweenHandle(uint32_t slot, uint64_t serial) : _slot(slot), _serial(serial) {}
    Tween* Find() const;
    // The tween, if it may be controlled (active and not inside a sequence).
    Tween* FindRoot(const char* action) const;

    uint32_t _slot = 0;
    uint64_t _serial = 0;
};

}  // namespace engine
