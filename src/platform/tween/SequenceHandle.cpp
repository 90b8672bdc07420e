/*
 * Edits a sequence's timeline through TweenService and repeats the chaining setters of TweenHandle
 * with a sequence return type. Handles are resolved anew in each call, and one that no longer
 * finds its tween turns the call into a no-op that still returns the handle, so a chain can go on.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/tween/TweenService.h"

namespace engine {

// Both handles must resolve, or nothing is added. Insert alone passes a caller's time; the other
// places pass 0. Instance() needs no null check here, because Find() gives a tween only when the
// service exists.
SequenceHandle SequenceHandle::Add(Place place, float at, TweenHandle tween) {
    Tween* sequence = Find();
    Tween* child = tween.Find();
    if (sequence && child) TweenService::Instance()->AddTween(*sequence, place, at, *child);
    return *this;
}

SequenceHandle SequenceHandle::Append(TweenHandle tween) {
    return Add(Place::Append, 0.0f, tween);
}
SequenceHandle SequenceHandle::Prepend(TweenHandle tween) {
    return Add(Place::Prepend, 0.0f, tween);
}
SequenceHandle SequenceHandle::Join(TweenHandle tween) {
    return Add(Place::Join, 0.0f, tween);
}
SequenceHandle SequenceHandle::Insert(float at, TweenHandle tween) {
    return Add(Place::Insert, at, tween);
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) {
    // The flag means "at the front" here, while the flag of AddCallback below means "at the end";
    // take care not to swap them.
    if (Tween* sequence = Find()) TweenService::Instance()->AddInterval(*sequence, false, seconds);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) {
    if (Tween* sequence = Find()) TweenService::Instance()->AddInterval(*sequence, true, seconds);
    return *this;
}

// The callback is moved on only if the sequence is found.
SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (Tween* sequence = Find())
        TweenService::Instance()->AddCallback(*sequence, true, 0.0, std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
    if (Tween* sequence = Find())
        TweenService::Instance()->AddCallback(*sequence, false, at, std::move(callback));
    return *this;
}

// This and the methods below hide the base versions, which are not virtual. The base result is
// dropped because *this names the same tween; returning it would make the chain a plain
// TweenHandle, without Append or Join.
SequenceHandle SequenceHandle::SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
}

SequenceHandle SequenceHandle::SetUpdate(bool ignoreTimeScale) {
    TweenHandle::SetUpdate(ignoreTimeScale);
    return *this;
}

// Takes no loop type, as the base forces Restart for sequences anyway. The count follows the base
// rules: negative means forever, 0 becomes 1.
SequenceHandle SequenceHandle::SetLoops(int loops) {
    TweenHandle::SetLoops(loops, LoopType::Restart);
    return *this;
}

SequenceHandle SequenceHandle::SetAutoKill(bool autoKill) {
    TweenHandle::SetAutoKill(autoKill);
    return *this;
}

SequenceHandle SequenceHandle::SetTarget(Object* target) {
    TweenHandle::SetTarget(target);
    return *this;
}

SequenceHandle SequenceHandle::OnComplete(std::function<void()> callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::OnUpdate(std::function<void()> callback) {
    TweenHandle::OnUpdate(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::OnKill(std::function<void()> callback) {
    TweenHandle::OnKill(std::move(callback));
    return *this;
}

// Pause, Play and Restart are refused with a warning when this sequence is nested in another, yet
// still return the handle.
SequenceHandle SequenceHandle::Pause() {
    TweenHandle::Pause();
    return *this;
}

SequenceHandle SequenceHandle::Play() {
    TweenHandle::Play();
    return *this;
}

SequenceHandle SequenceHandle::Restart(bool includeDelay) {
    TweenHandle::Restart(includeDelay);
    return *this;
}

}  // namespace engine
