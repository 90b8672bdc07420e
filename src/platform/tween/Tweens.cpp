/*
 * Makes tweens for game code and hands back handles to them. Each builder takes a record from the
 * service, fills in the end value and settings, and returns its slot and serial; the start value
 * is read by the service when the tween first plays. Builders that need a transform warn and
 * return an empty handle when it is null. Building creates the service if there is none yet, while
 * killing and counting go through TweenService::Instance and leave it uncreated.
 */
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"

namespace engine {
namespace {

// The constants exist for their initialisers, which register the enum names before main or at the
// latest before this file's code is first used. A new enumerator needs an entry here to have a
// name.
[[maybe_unused]] const bool kLoopTypeNames =
    EnumNames::Register<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
[[maybe_unused]] const bool kRotateModeNames = EnumNames::Register<RotateMode>(
    {{"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360}});

TweenService& Service() {
    return Engine::Current().Module<TweenService>();
}

// what is the name of the calling function, so the warning tells which builder was given the null.
bool HasTransform(Transform* transform, const char* what) {
    if (transform) return true;
    Debug::LogWarning(fmt::format("Tweens::{}: no transform to tween", what));
    return false;
}

glm::vec4 Four(const Vector3& v) {
    return glm::vec4(v, 0.0f);
}

}  // namespace

// May be called before any tween exists, so the pools are filled ahead of the first one.
void Tweens::SetCapacity(int tweens, int sequences) {
    Service().SetCapacity(tweens, sequences);
}

// The wait is the duration of a tween that writes nothing, and the callback is its onComplete.
// Even with a delay of 0 it runs in the tween phase, not inside this call. Inside a sequence
// ignoreTimeScale has no effect, as the sequence's own clock is used.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Tween& tween = Service().NewTweener(Tween::Value::None, delay, nullptr);
    tween.ease = Ease::Linear;
    tween.ignoreTimeScale = ignoreTimeScale;
    tween.onComplete = std::move(callback);
    return TweenHandle(tween.slot, tween.serial);
}

// Starts out empty. Items have to be added before its first step, since a started sequence refuses
// changes.
SequenceHandle Tweens::Sequence() {
    Tween& tween = Service().Allocate(Tween::Kind::Sequence);
    return SequenceHandle(tween.slot, tween.serial);
}

// In a sequence each move leaves from where the one before ended: at 0, a move to 5 followed by
// one to 8 makes the second run from 5 to 8.
TweenHandle Tweens::Move(Transform* transform, Vector3 end, float duration) {
    if (!HasTransform(transform, "Move")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::Position, duration, transform);
    tween.to = Four(end);
    return TweenHandle(tween.slot, tween.serial);
}

// Works relative to the parent, so the object still follows a parent that moves meanwhile.
TweenHandle Tweens::LocalMove(Transform* transform, Vector3 end, float duration) {
    if (!HasTransform(transform, "LocalMove")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::LocalPosition, duration, transform);
    tween.to = Four(end);
    return TweenHandle(tween.slot, tween.serial);
}

// Shared by the six single-axis moves. axis is 0, 1 or 2 for x, y or z and indexes the position
// vector; end goes into to.x for all three, where the service looks for it.
TweenHandle Tweens::MoveAxis(Transform* transform, bool local, int axis, float end, float duration) {
    if (!HasTransform(transform, local ? "LocalMoveAxis" : "MoveAxis")) return {};
    Tween& tween = Service().NewTweener(local ? Tween::Value::LocalPositionAxis : Tween::Value::PositionAxis,
                                        duration, transform);
    tween.axis = axis;
    tween.to.x = end;
    return TweenHandle(tween.slot, tween.serial);
}

// Leaves y and z alone, so it can run beside MoveY and MoveZ on the same transform.
TweenHandle Tweens::MoveX(Transform* transform, float end, float duration) {
    return MoveAxis(transform, false, 0, end, duration);
}
TweenHandle Tweens::MoveY(Transform* transform, float end, float duration) {
    return MoveAxis(transform, false, 1, end, duration);
}
TweenHandle Tweens::MoveZ(Transform* transform, float end, float duration) {
    return MoveAxis(transform, false, 2, end, duration);
}
// As MoveX, but along the parent's axis.
TweenHandle Tweens::LocalMoveX(Transform* transform, float end, float duration) {
    return MoveAxis(transform, true, 0, end, duration);
}
TweenHandle Tweens::LocalMoveY(Transform* transform, float end, float duration) {
    return MoveAxis(transform, true, 1, end, duration);
}
TweenHandle Tweens::LocalMoveZ(Transform* transform, float end, float duration) {
    return MoveAxis(transform, true, 2, end, duration);
}

// jumpPower is the height of each hop above the straight line to end. Three jumps in 1.5 seconds
// take 0.5 seconds each with a linear ease.
TweenHandle Tweens::Jump(Transform* transform, Vector3 end, float jumpPower, int numJumps, float duration) {
    if (!HasTransform(transform, "Jump")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::Jump, duration, transform);
    tween.to = Four(end);
    tween.jumpPower = jumpPower;
    // A count of 0 or less becomes one hop.
    tween.jumps = std::max(1, numJumps);
    return TweenHandle(tween.slot, tween.serial);
}

// The same arcs in the parent's space: height is added to local y.
TweenHandle Tweens::LocalJump(Transform* transform, Vector3 end, float jumpPower, int numJumps,
                              float duration) {
    if (!HasTransform(transform, "LocalJump")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::LocalJump, duration, transform);
    tween.to = Four(end);
    tween.jumpPower = jumpPower;
    tween.jumps = std::max(1, numJumps);
    return TweenHandle(tween.slot, tween.serial);
}

TweenHandle Tweens::Scale(Transform* transform, Vector3 end, float duration) {
    if (!HasTransform(transform, "Scale")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::LocalScale, duration, transform);
    tween.to = Four(end);
    return TweenHandle(tween.slot, tween.serial);
}

// One number for all three axes: 2 becomes (2, 2, 2).
TweenHandle Tweens::Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3(end), duration);
}

// With Fast the object turns the short way to the end rotation. With FastBeyond360 the angles are
// blended as numbers, so an end more than one turn away is really travelled.
TweenHandle Tweens::Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    if (!HasTransform(transform, "Rotate")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::Rotation, duration, transform);
    tween.to = Four(endEuler);
    tween.rotateMode = mode;
    return TweenHandle(tween.slot, tween.serial);
}

// As Rotate, relative to the parent's rotation.
TweenHandle Tweens::LocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    if (!HasTransform(transform, "LocalRotate")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::LocalRotation, duration, transform);
    tween.to = Four(endEuler);
    tween.rotateMode = mode;
    return TweenHandle(tween.slot, tween.serial);
}

// Has no end value: the service adds an offset to the local position held at the start.
TweenHandle Tweens::ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    if (!HasTransform(transform, "ShakePosition")) return {};
    Tween& tween = Service().NewTweener(Tween::Value::Shake, duration, transform);
    tween.ease = Ease::Linear;
    tween.shakeStrength = strength;
    tween.vibrato = vibrato;
    tween.randomness = randomness;
    tween.fadeOut = fadeOut;
    // Drawn once and kept, so all steps and loops follow one and the same path, while another
    // shake gets its own draw.
    tween.seed = Random::Generator()();
    return TweenHandle(tween.slot, tween.serial);
}

// getter is called once, when the tween starts, and setter on each step. Whatever they hold by
// reference must outlive the tween, which has no transform whose loss would end it.
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    Tween& tween = Service().NewTweener(Tween::Value::Float, duration, nullptr);
    tween.getFloat = std::move(getter);
    tween.setFloat = std::move(setter);
    tween.to.x = end;
    return TweenHandle(tween.slot, tween.serial);
}

TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                       Vector2 end, float duration) {
    Tween& tween = Service().NewTweener(Tween::Value::Vector2, duration, nullptr);
    tween.getVector2 = std::move(getter);
    tween.setVector2 = std::move(setter);
    // The two spare components are 0 at both ends, so blending leaves them at 0.
    tween.to = glm::vec4(end, 0.0f, 0.0f);
    return TweenHandle(tween.slot, tween.serial);
}

TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       Vector3 end, float duration) {
    Tween& tween = Service().NewTweener(Tween::Value::Vector3, duration, nullptr);
    tween.getVector3 = std::move(getter);
    tween.setVector3 = std::move(setter);
    tween.to = Four(end);
    return TweenHandle(tween.slot, tween.serial);
}

// All four channels move together, alpha included. Use Fade to change alpha alone.
TweenHandle Tweens::Color(std::function<engine::Color()> getter,
                          std::function<void(const engine::Color&)> setter, engine::Color end,
                          float duration) {
    Tween& tween = Service().NewTweener(Tween::Value::Color, duration, nullptr);
    tween.getColor = std::move(getter);
    tween.setColor = std::move(setter);
    tween.to = glm::vec4(end.r, end.g, end.b, end.a);
    return TweenHandle(tween.slot, tween.serial);
}

// For an alpha kept as a plain number, this is the same as To.
TweenHandle Tweens::Fade(std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration) {
    return To(std::move(getter), std::move(setter), end, duration);
}

// Changes alpha and keeps the other channels. Here getter is called on each step, not just at the
// start, to fetch the colour the new alpha is put into.
TweenHandle Tweens::Fade(std::function<engine::Color()> getter,
                         std::function<void(const engine::Color&)> setter, float end, float duration) {
    Tween& tween = Service().NewTweener(Tween::Value::Alpha, duration, nullptr);
    tween.getColor = std::move(getter);
    tween.setColor = std::move(setter);
    tween.to.x = end;
    return TweenHandle(tween.slot, tween.serial);
}

// Returns how many top-level tweens were killed; a sequence counts as one. Without a service there
// is nothing to kill, and a null target also gives 0.
int Tweens::Kill(Object* target, bool complete) {
    TweenService* service = TweenService::Instance();
    return service ? service->Kill(target, complete) : 0;
}

// Ends sequences as well as single tweens, with complete first sending each to its end value.
int Tweens::KillAll(bool complete) {
    TweenService* service = TweenService::Instance();
    return service ? service->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    TweenService* service = TweenService::Instance();
    return service ? service->ActiveCount() : 0;
}

}  // namespace engine
