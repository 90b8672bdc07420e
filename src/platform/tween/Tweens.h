#pragma once

#include <functional>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

// Makes tweens. Each starts playing at once (in the tween phase of the frame, after routines) on
// game time, eased OutQuad, killed when complete; the handle's setters change that. A tween
// takes its start value when it starts, that is after its delay. Transform tweens die quietly
// when their transform is destroyed. A null transform gives an empty handle and a warning.
class Tweens {
public:
    // Pools room for this many tweens and sequences, so frames within it do not allocate.
    static void SetCapacity(int tweens, int sequences);

    // Calls `callback` after `delay` seconds; by default on real time, so it also runs while the
    // game is paused.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    static SequenceHandle Sequence();

    // Transforms.
    static TweenHandle Move(Transform* transform, Vector3 end, float duration);
    static TweenHandle LocalMove(Transform* transform, Vector3 end, float duration);
    // One axis of the position; the other axes stay free for others to change.
    static TweenHandle MoveX(Transform* transform, float end, float duration);
    static TweenHandle MoveY(Transform* transform, float end, float duration);
    static TweenHandle MoveZ(Transform* transform, float end, float duration);
    static TweenHandle LocalMoveX(Transform* transform, float end, float duration);
    static TweenHandle LocalMoveY(Transform* transform, float end, float duration);
    static TweenHandle LocalMoveZ(Transform* transform, float end, float duration);
    // Parabolic hops of `jumpPower` height to `end` (world position), `numJumps` of them.
    static TweenHandle Jump(Transform* transform, Vector3 end, float jumpPower, int numJumps, float duration);
    static TweenHandle LocalJump(Transform* transform, Vector3 end, float jumpPower, int numJumps,
                                 float duration);
    // Local scale.
    static TweenHandle Scale(Transform* transform, Vector3 end, float duration);
    static TweenHandle Scale(Transform* transform, float end, float duration);
    // Euler angles in degrees.
    static TweenHandle Rotate(Transform* transform, Vector3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* transform, Vector3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Shakes the local position around where it is when the shake starts and ends back there.
    // `strength` per axis (zero axes stay still), `vibrato` shakes over the duration,
    // `randomness` in degrees (0: back and forth on one line, 180: any direction), and with
    // `fadeOut` the swings shrink towards the end. Runs at an even pace unless eased otherwise.
    static TweenHandle ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);

    // Values through a getter and a setter (the getter gives the start value).
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                          float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                          Vector2 end, float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                          Vector3 end, float duration);
    static TweenHandle Color(std::function<engine::Color()> getter,
                             std::function<void(const engine::Color&)> setter, engine::Color end,
                             float duration);
    // An alpha value (a canvas group's), or the alpha of a colour (an image's).
    static TweenHandle Fade(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration);
    static TweenHandle Fade(std::function<engine::Color()> getter,
                            std::function<void(const engine::Color&)> setter, float end, float duration);

    // Kills every tween whose target is `target`: its SetTarget object, or for transform tweens
    // the transform. A game object also matches the tweens of its components, and a sequence
    // matches when any tween in it does. Returns how many were killed.
    static int Kill(Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens and sequences alive now (nested ones not counted).
    static int ActiveCount();

private:
    static TweenHandle MoveAxis(Transform* transform, bool local, int axis, float end, float duration);
};

}  // namespace engine
