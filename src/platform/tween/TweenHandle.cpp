/*
 * Resolves a slot and serial to the live tween on each call, then reads or changes it. Plain
 * settings are written straight into the record, while callbacks, killing, restarting and
 * completing go through TweenService. Settings use Find and so also reach nested tweens; playback
 * calls use FindRoot, which turns those away. When nothing is found, setters change nothing and
 * queries return false or 0.
 */
#include "platform/tween/TweenHandle.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/tween/TweenService.h"

namespace engine {

// Also null when there is no service. Slots are pooled, so the serial is what tells this tween
// from a later one in the same slot; look the tween up again rather than keep the pointer.
Tween* TweenHandle::Find() const {
    TweenService* service = TweenService::Instance();
    return service ? service->Find(_slot, _serial) : nullptr;
}

// A handle that finds nothing gives null silently; the warning is for live nested tweens, and
// `action` is just the word it prints.
Tween* TweenHandle::FindRoot(const char* action) const {
    Tween* tween = Find();
    if (tween && tween->parent >= 0) {
        Debug::LogWarning(fmt::format("Tweens: {} is refused on a tween inside a sequence", action));
        return nullptr;
    }
    return tween;
}

TweenHandle TweenHandle::SetEase(Ease ease) {
    // Zeroes the overshoot and period too, so values from an earlier SetEase do not carry over.
    return SetEase(ease, 0.0f, 0.0f);
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Tween* tween = Find()) {
        tween->ease = ease;
        tween->easeOvershoot = overshootOrAmplitude;
        tween->easePeriod = period;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) {
    // A negative delay becomes 0.
    if (Tween* tween = Find()) tween->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (Tween* tween = Find()) tween->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Find()) {
        // -5 is stored as -1 (forever) and 0 as 1, so the stored count is never 0.
        tween->loops = loops < 0 ? -1 : std::max(1, loops);
        tween->loopType = tween->kind == Tween::Kind::Sequence ? LoopType::Restart : type;
    }
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) {
    if (Tween* tween = Find()) tween->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) {
    if (Tween* tween = Find()) {
        // Null switches the watch off.
        tween->hasTarget = target != nullptr;
        tween->target = target;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) {
    // The tween holds one callback per event, so a second call replaces the first instead of
    // adding to it.
    if (Tween* tween = Find()) TweenService::Instance()->Replace(tween->onComplete, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* tween = Find()) TweenService::Instance()->Replace(tween->onUpdate, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) {
    if (Tween* tween = Find()) TweenService::Instance()->Replace(tween->onKill, std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Tween* tween = FindRoot("Kill")) TweenService::Instance()->KillApi(*tween, complete);
}

TweenHandle TweenHandle::Pause() {
    // Just the flag changes; position and elapsed delay stay, so Play goes on from the same point.
    if (Tween* tween = FindRoot("Pause")) tween->playing = false;
    return *this;
}

TweenHandle TweenHandle::Play() {
    // Leaves `complete` as it is, so IsPlaying() stays false for a finished tween.
    if (Tween* tween = FindRoot("Play")) tween->playing = true;
    return *this;
}

TweenHandle TweenHandle::Restart(bool includeDelay) {
    if (Tween* tween = FindRoot("Restart")) TweenService::Instance()->RestartTween(*tween, includeDelay);
    return *this;
}

void TweenHandle::Complete(bool withCallbacks) {
    if (Tween* tween = FindRoot("Complete"))
        TweenService::Instance()->CompleteTween(*tween, withCallbacks, true);
}

bool TweenHandle::IsActive() const {
    return Find() != nullptr;
}

// A nested tween is driven from the top, so the walk up the parents ends at the outermost sequence
// and its flags decide. The tween's own `playing` flag counts only when it has no parent.
bool TweenHandle::IsPlaying() const {
    const Tween* tween = Find();
    if (!tween || tween->complete) return false;
    TweenService* service = TweenService::Instance();
    const Tween* root = tween;
    while (root->parent >= 0) root = &service->_tweens[static_cast<size_t>(root->parent)];
    return root->playing && !root->complete;
}

bool TweenHandle::IsComplete() const {
    const Tween* tween = Find();
    // True only while the finished tween is still held, as with SetAutoKill(false); once killed it
    // reads false.
    return tween && tween->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Tween* tween = Find();
    if (!tween) return 0.0f;
    // For a 2 second loop, 0.5 into the second play, loopIndex is 1: 2.5 with loops, 0.5 without.
    const double loopsDone = includeLoops ? tween->loopIndex * tween->duration : 0.0;
    return static_cast<float>(loopsDone + tween->local);
}

float TweenHandle::Duration(bool includeLoops) const {
    const Tween* tween = Find();
    if (!tween) return 0.0f;
    if (!includeLoops) return static_cast<float>(tween->duration);
    // Must come before the multiplication, where a count of -1 would give a negative length. Three
    // loops of 2 seconds give 6; the delay is not included.
    if (tween->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(tween->duration * tween->loops);
}

}  // namespace engine
