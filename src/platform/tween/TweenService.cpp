/*
 * Plays value animations from pooled records and lays them out on timelines. Once a frame
 * AfterRoutines steps the live top-level tweens: Advance uses up the delay, Startup reads the
 * start value and Apply writes the eased one, while a sequence hands its time to its children
 * through SequenceForward. Records are named by slot and serial, and Find turns that pair into a
 * live record or null. A kill marks the record and queues its slot; Flush frees it once the last
 * Busy scope ends. Code that runs a callback has to check Pass::Aborted before it goes on with the
 * tween.
 */
#include "platform/tween/TweenService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/ShakePath.h"

namespace engine {
namespace {

// A frame's worth of tiny loops is cut off here rather than spinning.
constexpr int kMaxLoopsPerStep = 1000;
constexpr size_t kTimelineReserve = 8;
// Sums of float frame times may miss an end by a rounding step; this much counts as there.
constexpr double kTimeSlack = 1e-9;

// Exact at both ends, so a finished tween lands on its end value bit for bit.
float Mix(float a, float b, float t) {
    // t is not clamped, so an ease that overshoots carries on past the end: from 0 to 10 at t =
    // 1.1 gives 11.
    return a * (1.0f - t) + b * t;
}
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}

// Startup and Apply dereference the transform for these values, and this is what makes them return
// early when it is gone. A new value that works on a transform has to be listed here as well.
bool UsesTransform(Tween::Value value) {
    switch (value) {
        case Tween::Value::Position:
        case Tween::Value::LocalPosition:
        case Tween::Value::PositionAxis:
        case Tween::Value::LocalPositionAxis:
        case Tween::Value::LocalScale:
        case Tween::Value::Rotation:
        case Tween::Value::LocalRotation:
        case Tween::Value::Jump:
        case Tween::Value::LocalJump:
        case Tween::Value::Shake:
            return true;
        default:
            return false;
    }
}

Quaternion RotationAt(const Tween& tween, float e) {
    // Blending the angles themselves keeps whole turns: from 0 to 720 passes through 360 at e =
    // 0.5. A quaternion blend would take the short way round and lose them.
    if (tween.rotateMode == RotateMode::FastBeyond360)
        return Quat::Euler(Vector3(Mix(tween.from, tween.to, e)));
    // The ends return the stored rotations unchanged, which also holds an overshooting ease at the
    // end rotation.
    if (e <= 0.0f) return tween.fromRotation;
    if (e >= 1.0f) return tween.toRotation;
    return glm::slerp(tween.fromRotation, tween.toRotation, e);
}

// Adds a row of equal arcs on top of the straight line from start to end. Each arc is 4p(1 - p),
// which is 0 at both ends and 1 in the middle. With two jumps, e = 0.25 gives hops = 0.5 and the
// full jumpPower, and e = 0.5 gives hops = 1, back on the line.
Vector3 JumpAt(const Tween& tween, float e) {
    Vector3 position(Mix(tween.from, tween.to, e));
    if (e > 0.0f && e < 1.0f) {
        const float hops = e * static_cast<float>(std::max(1, tween.jumps));
        const float part = hops - std::floor(hops);
        position.y += tween.jumpPower * 4.0f * part * (1.0f - part);
    }
    return position;
}

}  // namespace

TweenService::TweenService() {
    s_instance = this;
}

TweenService::~TweenService() {
    // A newer service may have taken the pointer already; an older one going away must not clear
    // it.
    if (s_instance == this) s_instance = nullptr;
}

TweenService* TweenService::Instance() {
    return s_instance;
}

// ---- pool ----

void TweenService::SetCapacity(int tweens, int sequences) {
    // A sequence takes a tween record as well as a timeline, so room for 100 tweens and 20
    // sequences means 120 records and 20 timelines. The pools never shrink: a smaller request adds
    // nothing.
    const size_t sequenceCount = static_cast<size_t>(std::max(0, sequences));
    const size_t wanted = static_cast<size_t>(std::max(0, tweens)) + sequenceCount;
    _freeTweens.reserve(wanted);
    while (_tweens.size() < wanted) {
        _freeTweens.push_back(static_cast<uint32_t>(_tweens.size()));
        _tweens.emplace_back();
    }
    _freeTimelines.reserve(sequenceCount);
    while (_timelines.size() < sequenceCount) {
        _freeTimelines.push_back(static_cast<uint32_t>(_timelines.size()));
        _timelines.emplace_back().items.reserve(kTimelineReserve);
    }
    // Kills and new tweens between two frames leave stale entries until the next compaction.
    _active.reserve(2 * _tweens.size());
    // A slot is in the graveyard at most once, so one place per record is enough.
    _graveyard.reserve(_tweens.size());
    _retired.reserve(16);
}

// Takes a free record or grows the pool, and gives it a serial no tween had before, so handles to
// the slot's former owner no longer match. The reference stays valid while more tweens are made,
// because growing a deque at its end moves no elements.
Tween& TweenService::Allocate(Tween::Kind kind) {
    uint32_t slot;
    if (_freeTweens.empty()) {
        slot = static_cast<uint32_t>(_tweens.size());
        _tweens.emplace_back();
    } else {
        slot = _freeTweens.back();
        _freeTweens.pop_back();
    }
    Tween& tween = _tweens[slot];
    tween.slot = slot;
    tween.serial = s_nextSerial++;
    tween.kind = kind;
    if (kind == Tween::Kind::Sequence) {
        uint32_t index;
        // Timelines are pooled apart from the records, so plain tweens carry none. A reused one
        // comes back empty from Release.
        if (_freeTimelines.empty()) {
            index = static_cast<uint32_t>(_timelines.size());
            _timelines.emplace_back().items.reserve(kTimelineReserve);
        } else {
            index = _freeTimelines.back();
            _freeTimelines.pop_back();
        }
        tween.timeline = static_cast<int32_t>(index);
        tween.ease = Ease::Linear;
    }
    // A tween that later joins a sequence is listed here too; its entry is ignored once parent is
    // set and dropped at the next compaction.
    _active.push_back({slot, tween.serial});
    return tween;
}

Tween* TweenService::Find(uint32_t slot, uint64_t serial) {
    // Serial 0 marks a record that is not in use, so a default handle never matches one.
    if (serial == 0 || slot >= _tweens.size()) return nullptr;
    Tween& tween = _tweens[slot];
    return (tween.serial == serial && !tween.dead) ? &tween : nullptr;
}

const Tween* TweenService::Find(uint32_t slot, uint64_t serial) const {
    // The cast is sound because the other overload changes nothing.
    return const_cast<TweenService*>(this)->Find(slot, serial);
}

// Runs when the last Busy scope closes. Raising the count again keeps Busy scopes opened by
// destructors from starting a second Flush inside this one; the slots they add are picked up by
// the loop.
void TweenService::Flush() {
    // Releasing can run destructors of captured state, which may kill more tweens.
    ++_busy;
    while (!_graveyard.empty()) {
        // The slot is taken off before Release, which may itself add to the graveyard.
        const uint32_t slot = _graveyard.back();
        _graveyard.pop_back();
        Release(slot);
    }
    _retired.clear();
    --_busy;
}

void TweenService::Release(uint32_t slot) {
    Tween& tween = _tweens[slot];
    if (tween.timeline >= 0) {
        Tween::Timeline& timeline = _timelines[tween.timeline];
        // clear() keeps the vector's storage, so the next sequence can fill it without allocating.
        timeline.items.clear();
        timeline.lastStart = 0.0;
        timeline.locked = false;
        _freeTimelines.push_back(static_cast<uint32_t>(tween.timeline));
    }
    // Assigning a default record destroys the callbacks and what they captured. The slot goes on
    // the free list only afterwards, so a destructor that makes a tween cannot be given this
    // half-reset record.
    tween = Tween{};
    tween.slot = slot;
    _freeTweens.push_back(slot);
}

void TweenService::Replace(std::function<void()>& slot, std::function<void()> callback) {
    // With _busy at zero, Call is not running anything, and the old callback can simply be
    // overwritten.
    if (_busy > 0 && slot) _retired.push_back(std::move(slot));
    slot = std::move(callback);
}

// Paused tweens count, and so do finished ones that were not killed. A sequence counts as one,
// whatever it holds.
int TweenService::ActiveCount() const {
    int count = 0;
    for (const Entry& entry : _active) {
        const Tween* tween = Find(entry.slot, entry.serial);
        if (tween && tween->parent < 0) ++count;
    }
    return count;
}

// ---- frame ----

void TweenService::AfterRoutines() {
    // Declared first and so destroyed last: slots killed in the loop are freed after the
    // compaction below, and none is reused while the loop runs.
    Busy busy(*this);
    const double scaled = Time::deltaTime;
    const double real = Time::unscaledDeltaTime;
    // Tweens made by callbacks below join at the end and first move next frame.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a callback that makes a tween can reallocate _active.
        const Entry entry = _active[i];
        Tween* tween = Find(entry.slot, entry.serial);
        if (!tween || tween->parent >= 0) continue;
        // Checked before the playing flag, so a paused tween goes too when its target is lost. No
        // onKill is called.
        if (TargetLost(*tween)) {
            KillTween(*tween, false);
            continue;
        }
        if (!tween->playing || tween->complete) continue;
        const double dt = std::max(0.0, tween->ignoreTimeScale ? real : scaled);
        // On a frame of zero length a tween that has not started is still stepped, so one without
        // a delay takes its start value and a zero-length one finishes even while time stands
        // still.
        if (dt <= 0.0 && tween->started) continue;
        StepRoot(*tween, dt);
    }
    // Compacts in place and keeps the order of creation. The walk goes up to the present size, so
    // tweens made during the loop above are kept.
    size_t kept = 0;
    for (size_t i = 0; i < _active.size(); ++i) {
        const Entry entry = _active[i];
        const Tween* tween = Find(entry.slot, entry.serial);
        if (tween && tween->parent < 0) _active[kept++] = entry;
    }
    _active.resize(kept);
}

void TweenService::Shutdown() {
    Busy busy(*this);
    // Walks the pool, not _active, because children of sequences have no lasting entry there. No
    // callbacks are called, and the raised epoch stops a pass that is under way.
    for (Tween& tween : _tweens) {
        if (tween.serial == 0 || tween.dead) continue;
        tween.dead = true;
        ++tween.epoch;
        _graveyard.push_back(tween.slot);
    }
    _active.clear();
}

void TweenService::StepRoot(Tween& tween, double dt) {
    const Pass pass{&tween, tween.epoch, true};
    Advance(tween, dt, pass);
    // A callback killed, restarted or completed the tween, so its state now belongs to that call
    // and must not be judged here.
    if (pass.Aborted()) return;
    // onKill therefore comes after onComplete.
    if (tween.complete && tween.autoKill) KillTween(tween, true);
}

// Moves one tween forward by dt seconds, through its delay and as many loops as fit. Children run
// through here as well, with the pass of their top-level tween, so a change to that tween stops
// the whole nest.
void TweenService::Advance(Tween& tween, double dt, const Pass& pass) {
    if (tween.complete) return;
    if (tween.delayElapsed < tween.delay) {
        tween.delayElapsed += dt;
        if (tween.delayElapsed + kTimeSlack < tween.delay) return;
        // Time left over from the delay goes into play: delay 0.5, elapsed 0.48 and dt 0.05 leave
        // 0.03. The max covers an end reached only thanks to the slack.
        dt = std::max(0.0, tween.delayElapsed - tween.delay);
        tween.delayElapsed = tween.delay;
    }
    // Comes after the delay, so the start value is the one in force when motion begins, not when
    // the tween was made.
    if (!tween.started) Startup(tween);

    const bool sequence = tween.kind == Tween::Kind::Sequence;
    bool finished = false;
    if (tween.duration <= 0.0) {
        if (sequence) {
            // Items at time 0 still have their turn in a sequence without length.
            SequenceForward(tween, 0.0, pass);
            if (pass.Aborted()) return;
        }
        tween.local = 0.0;
        // No time passes between loops here, so it jumps to the last one. A Yoyo tween with two
        // loops thus lands on its start value. One that loops forever finishes at once.
        if (tween.loops > 0) tween.loopIndex = tween.loops - 1;
        finished = true;
    } else {
        double remaining = dt;
        // Each turn plays up to the end of a loop or until dt is used up. With duration 1, local
        // 0.8 and dt 0.5, the first turn takes 0.2 to the end and the second leaves local at 0.3
        // of the next loop.
        for (int guard = 0;;) {
            const double room = tween.duration - tween.local;
            double next;
            if (remaining + kTimeSlack >= room) {
                next = tween.duration;
                remaining = std::max(0.0, remaining - room);
            } else {
                next = tween.local + remaining;
                remaining = 0.0;
            }
            // Set first, so callbacks on the way read the new position.
            tween.local = next;
            if (sequence) {
                SequenceForward(tween, next, pass);
                if (pass.Aborted()) return;
            }
            if (tween.local < tween.duration) break;
            // Time beyond the end of the last loop is dropped.
            if (tween.loops > 0 && tween.loopIndex + 1 >= tween.loops) {
                finished = true;
                break;
            }
            // When the time runs out exactly at a loop's end, the tween rests there for this
            // frame; the next step finds room = 0 and wraps first. Time still left when the guard
            // trips is dropped.
            if (remaining <= 0.0 || ++guard >= kMaxLoopsPerStep) break;
            ++tween.loopIndex;
            tween.local = 0.0;
            // Puts the children back and arms the callbacks again, or the next loop would find all
            // of them done. The new loop plays forward whatever the loop type.
            if (sequence) SequenceRewind(tween);
        }
    }
    if (!sequence) {
        // Written once per step, after the loops, so setters see the final value and not those
        // passed on the way. A setter is caller code and may kill the tween.
        Apply(tween);
        if (pass.Aborted()) return;
    }
    if (pass.fire && tween.onUpdate) {
        Call(tween.onUpdate);
        if (pass.Aborted()) return;
    }
    if (finished) {
        // Set before the callback: a restart from inside onComplete clears the flag, and setting
        // it afterwards would undo that.
        tween.complete = true;
        if (pass.fire && tween.onComplete) Call(tween.onComplete);
    }
}

// Turns a position on the parent's timeline into a step for the child by subtracting what it has
// played already. With delay 0.5, duration 1, loopIndex 1 and local 0.25 that is 1.75, so
// localTime 2 gives a step of 0.25.
void TweenService::AdvanceChild(Tween& child, double localTime, double span, const Pass& pass) {
    if (child.complete) return;
    const double current = child.delayElapsed + child.loopIndex * child.duration + child.local;
    // Past its end the child is driven all the way, whatever rounding says.
    const double dt = localTime + kTimeSlack >= span ? span - current + 1.0 : localTime - current;
    // A child is never stepped backwards; going back is Rewind's work.
    Advance(child, std::max(0.0, dt), pass);
}

// Brings every item that starts at or before position up to date. If A fills 0 to 1 and B starts
// at 1, a step to 1.2 first finishes A and then gives B 0.2. The scan begins at the first item
// each time, so it relies on the reached and complete flags to avoid repeats.
void TweenService::SequenceForward(Tween& sequence, double position, const Pass& pass) {
    Tween::Timeline& timeline = TimelineOf(sequence);
    timeline.locked = true;
    // The timeline cannot change now, so the items stay where they are while callbacks run.
    for (size_t i = 0; i < timeline.items.size(); ++i) {
        Tween::Item& item = timeline.items[i];
        // Items are sorted by start time, so nothing after this one is due either.
        if (item.at > position + kTimeSlack) break;
        // An item with serial 0 holds a callback, not a child tween.
        if (item.serial == 0) {
            if (item.reached) continue;
            // Marked even when the pass is quiet, so a callback skipped then does not fire later
            // in the same run.
            item.reached = true;
            if (pass.fire && item.callback) {
                Call(item.callback);
                if (pass.Aborted()) return;
            }
            continue;
        }
        Tween* child = Find(item.slot, item.serial);
        // The child is no longer alive; the rest of the timeline plays on.
        if (!child) continue;
        // Tells SequenceRewind that this child may have moved and has to be put back.
        item.reached = true;
        AdvanceChild(*child, position - item.at, item.span, pass);
        if (pass.Aborted()) return;
    }
}

void TweenService::SequenceRewind(Tween& sequence) {
    // Latest first, so a value two tweens touch ends on the earlier one's start.
    Tween::Timeline& timeline = TimelineOf(sequence);
    // The decrement in the test runs the index from size - 1 down to 0, and an empty timeline is
    // skipped.
    for (size_t i = timeline.items.size(); i-- > 0;) {
        Tween::Item& item = timeline.items[i];
        // An item that was not reached changed nothing. Rewinding it could overwrite a value that
        // belongs to another item.
        if (!item.reached) continue;
        item.reached = false;
        if (item.serial == 0) continue;
        if (Tween* child = Find(item.slot, item.serial)) Rewind(*child);
    }
}

// Returns a tween to its beginning, children first. started stays set, so the start value is not
// read again and each replay leaves from the same place.
void TweenService::Rewind(Tween& tween) {
    if (tween.kind == Tween::Kind::Sequence) SequenceRewind(tween);
    tween.loopIndex = 0;
    tween.local = 0.0;
    tween.delayElapsed = 0.0;
    tween.complete = false;
    // Before Startup there is no start value to write back.
    if (tween.kind == Tween::Kind::Tweener && tween.started) Apply(tween);
}

// Reads the start value, once in a tween's life. The end value was fixed when it was made, so a
// tween late in a sequence leaves from wherever the earlier ones brought the object.
void TweenService::Startup(Tween& tween) {
    tween.started = true;
    Transform* transform = tween.transform.get();
    if (UsesTransform(tween.value) && !transform) return;
    switch (tween.value) {
        case Tween::Value::None:
            break;
        case Tween::Value::Position:
        case Tween::Value::Jump:
            tween.from = glm::vec4(transform->position(), 0.0f);
            break;
        case Tween::Value::LocalPosition:
        case Tween::Value::LocalJump:
        case Tween::Value::Shake:
            tween.from = glm::vec4(transform->localPosition(), 0.0f);
            break;
        case Tween::Value::PositionAxis:
            // Tweens of a single number keep it in x, whichever axis they drive.
            tween.from.x = transform->position()[tween.axis];
            break;
        case Tween::Value::LocalPositionAxis:
            tween.from.x = transform->localPosition()[tween.axis];
            break;
        case Tween::Value::LocalScale:
            tween.from = glm::vec4(transform->localScale(), 0.0f);
            break;
        case Tween::Value::Rotation:
        case Tween::Value::LocalRotation: {
            const bool world = tween.value == Tween::Value::Rotation;
            // Fast blends quaternions, so the Euler end is converted once here. The other mode
            // keeps angles at both ends for RotationAt.
            if (tween.rotateMode == RotateMode::Fast) {
                tween.fromRotation = world ? transform->rotation() : transform->localRotation();
                tween.toRotation = Quat::Euler(Vector3(tween.to));
            } else {
                tween.from =
                    glm::vec4(world ? transform->eulerAngles() : transform->localEulerAngles(), 0.0f);
            }
            break;
        }
        case Tween::Value::Float:
            // Without a getter the start value stays as the record has it.
            if (tween.getFloat) tween.from.x = tween.getFloat();
            break;
        case Tween::Value::Vector2:
            if (tween.getVector2) tween.from = glm::vec4(tween.getVector2(), 0.0f, 0.0f);
            break;
        case Tween::Value::Vector3:
            if (tween.getVector3) tween.from = glm::vec4(tween.getVector3(), 0.0f);
            break;
        case Tween::Value::Color:
            if (tween.getColor) {
                const engine::Color c = tween.getColor();
                tween.from = glm::vec4(c.r, c.g, c.b, c.a);
            }
            break;
        case Tween::Value::Alpha:
            if (tween.getColor) tween.from.x = tween.getColor().a;
            break;
    }
}

// Works out the value for the present loop and position and writes it. Nothing is added up from
// step to step, so the result depends on local, loopIndex and the stored ends, not on the frame
// rate.
void TweenService::Apply(Tween& tween) {
    Transform* transform = tween.transform.get();
    if (UsesTransform(tween.value) && !transform) return;
    // A tween without length counts as finished, which also avoids dividing by zero.
    double progress = tween.duration > 0.0 ? std::clamp(tween.local / tween.duration, 0.0, 1.0) : 1.0;
    // Odd loops run backwards: a quarter into loop 1 gives 0.75. Turning the progress before
    // easing makes the way back retrace the same curve.
    if (tween.loopType == LoopType::Yoyo && tween.loopIndex % 2 == 1) progress = 1.0 - progress;
    const float e =
        Easing::Evaluate(tween.ease, static_cast<float>(progress), tween.easeOvershoot, tween.easePeriod);
    switch (tween.value) {
        case Tween::Value::None:
            break;
        case Tween::Value::Position:
            transform->SetPosition(Vector3(Mix(tween.from, tween.to, e)));
            break;
        case Tween::Value::LocalPosition:
            transform->SetLocalPosition(Vector3(Mix(tween.from, tween.to, e)));
            break;
        case Tween::Value::PositionAxis: {
            // The other two axes are read afresh, so tweens on different axes of one transform can
            // run together.
            Vector3 position = transform->position();
            position[tween.axis] = Mix(tween.from.x, tween.to.x, e);
            transform->SetPosition(position);
            break;
        }
        case Tween::Value::LocalPositionAxis: {
            Vector3 position = transform->localPosition();
            position[tween.axis] = Mix(tween.from.x, tween.to.x, e);
            transform->SetLocalPosition(position);
            break;
        }
        case Tween::Value::LocalScale:
            transform->SetLocalScale(Vector3(Mix(tween.from, tween.to, e)));
            break;
        case Tween::Value::Rotation:
            transform->SetRotation(RotationAt(tween, e));
            break;
        case Tween::Value::LocalRotation:
            transform->SetLocalRotation(RotationAt(tween, e));
            break;
        case Tween::Value::Jump:
            transform->SetPosition(JumpAt(tween, e));
            break;
        case Tween::Value::LocalJump:
            transform->SetLocalPosition(JumpAt(tween, e));
            break;
        case Tween::Value::Shake:
            // The offset is added to the stored start position, so shaking cannot drift away from
            // it.
            transform->SetLocalPosition(Vector3(tween.from) +
                                        ShakePath::Offset(tween.seed, tween.shakeStrength, tween.vibrato,
                                                          tween.randomness, tween.fadeOut, e));
            break;
        case Tween::Value::Float:
            if (tween.setFloat) tween.setFloat(Mix(tween.from.x, tween.to.x, e));
            break;
        case Tween::Value::Vector2:
            if (tween.setVector2) tween.setVector2(engine::Vector2(Mix(tween.from, tween.to, e)));
            break;
        case Tween::Value::Vector3:
            if (tween.setVector3) tween.setVector3(engine::Vector3(Mix(tween.from, tween.to, e)));
            break;
        case Tween::Value::Color:
            if (tween.setColor) {
                const glm::vec4 c = Mix(tween.from, tween.to, e);
                tween.setColor(engine::Color(c.x, c.y, c.z, c.w));
            }
            break;
        case Tween::Value::Alpha:
            if (tween.setColor) {
                // Reads the current colour on each step, so changes made elsewhere to red, green
                // and blue survive the fade.
                engine::Color c = tween.getColor ? tween.getColor() : engine::Color();
                c.a = Mix(tween.from.x, tween.to.x, e);
                tween.setColor(c);
            }
            break;
    }
}

bool TweenService::TargetLost(Tween& tween) {
    // hasTarget tells a target that has gone from one that was never set.
    if (tween.hasTarget && !tween.target) return true;
    if (UsesTransform(tween.value) && !tween.transform) return true;
    if (tween.kind == Tween::Kind::Sequence) {
        // One lost child is enough to end the whole sequence.
        for (const Tween::Item& item : TimelineOf(tween).items) {
            if (item.serial == 0) continue;
            Tween* child = Find(item.slot, item.serial);
            if (child && TargetLost(*child)) return true;
        }
    }
    return false;
}

bool TweenService::Matches(Tween& tween, const Object* target) {
    // An object matches itself, and a component also matches its game object, so killing by game
    // object reaches tweens aimed at any of its components.
    auto hit = [target](const Object* object) {
        if (!object) return false;
        if (object == target) return true;
        const auto* component = dynamic_cast<const Component*>(object);
        return component && static_cast<const Object*>(component->gameObject()) == target;
    };
    if (tween.hasTarget && hit(tween.target.get())) return true;
    if (UsesTransform(tween.value) && hit(tween.transform.get())) return true;
    if (tween.kind == Tween::Kind::Sequence) {
        // A match on any child selects the sequence as a whole, as children are not killed on
        // their own here.
        for (const Tween::Item& item : TimelineOf(tween).items) {
            if (item.serial == 0) continue;
            Tween* child = Find(item.slot, item.serial);
            if (child && Matches(*child, target)) return true;
        }
    }
    return false;
}

// A callback that throws is logged and the tweens go on, as with a component's hooks.
void TweenService::Call(const std::function<void()>& callback) {
    Busy busy(*this);
    Debug::GuardedCall(callback);
}

// ---- control ----

void TweenService::KillTween(Tween& tween, bool notify) {
    // A second kill does nothing, so the slot is queued once and onKill fires no more than once.
    if (tween.dead) return;
    Busy busy(*this);
    tween.dead = true;
    ++tween.epoch;
    tween.playing = false;
    _graveyard.push_back(tween.slot);
    if (tween.kind == Tween::Kind::Sequence) {
        for (const Tween::Item& item : TimelineOf(tween).items) {
            if (item.serial == 0) continue;
            // Children go quietly; only the tween the kill was aimed at may report it.
            if (Tween* child = Find(item.slot, item.serial)) KillTween(*child, false);
        }
    }
    // Last, when Find no longer returns this tween, so a kill through it from the callback has no
    // effect.
    if (notify && tween.onKill) Call(tween.onKill);
}

void TweenService::KillApi(Tween& tween, bool complete) {
    Busy busy(*this);
    if (complete && !tween.complete) {
        // Auto-kill is switched off for this call because the kill below does that job. The second
        // test catches a tween that its own callback killed.
        CompleteTween(tween, false, false);
        if (tween.dead) return;
    }
    KillTween(tween, true);
}

// Jumps to the end of the last loop without playing the loops between. withCallbacks rules what
// runs inside a sequence; the tween's own onComplete is called either way, and its onUpdate is
// not.
void TweenService::CompleteTween(Tween& tween, bool withCallbacks, bool allowAutoKill) {
    if (tween.dead || tween.complete) return;
    Busy busy(*this);
    // Stops an outer pass when this is called from a callback of the same tween. The new pass
    // takes the raised epoch so that it does not abort itself.
    ++tween.epoch;
    const Pass pass{&tween, tween.epoch, withCallbacks};
    tween.delayElapsed = tween.delay;
    // A tween completed before its first step still needs its start value: with Yoyo and an even
    // number of loops that is where it ends.
    if (!tween.started) Startup(tween);
    if (tween.kind == Tween::Kind::Sequence) {
        // Continues from the present position, so items already reached are not run again.
        SequenceForward(tween, tween.duration, pass);
        if (pass.Aborted()) return;
    }
    // After the last loop of a restarting tween the values are those of the end of any loop.
    if (tween.loops > 0) tween.loopIndex = tween.loops - 1;
    tween.local = tween.duration;
    if (tween.kind == Tween::Kind::Tweener) {
        Apply(tween);
        if (pass.Aborted()) return;
    }
    tween.complete = true;
    if (tween.onComplete) {
        Call(tween.onComplete);
        if (pass.Aborted()) return;
    }
    if (allowAutoKill && tween.autoKill) KillTween(tween, true);
}

// Also revives a finished tween that was kept, as Rewind clears complete. The start value stays
// the one first read.
void TweenService::RestartTween(Tween& tween, bool includeDelay) {
    Busy busy(*this);
    ++tween.epoch;
    Rewind(tween);
    // Counting the delay as spent makes Advance go straight to playing.
    if (!includeDelay) tween.delayElapsed = tween.delay;
    tween.playing = true;
}

int TweenService::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    int killed = 0;
    // Entries only grow while callbacks run; tweens they make are left alone.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = _active[i];
        Tween* tween = Find(entry.slot, entry.serial);
        // Children are passed over; Matches finds them through their sequence.
        if (!tween || tween->parent >= 0 || !Matches(*tween, target)) continue;
        KillApi(*tween, complete);
        ++killed;
    }
    return killed;
}

int TweenService::KillAll(bool complete) {
    Busy busy(*this);
    int killed = 0;
    // Tweens made by kill callbacks survive this call.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        // The kill before may have ended this tween as well, so each entry is looked up again.
        // Unlike Shutdown, this calls onKill.
        const Entry entry = _active[i];
        Tween* tween = Find(entry.slot, entry.serial);
        if (!tween || tween->parent >= 0) continue;
        KillApi(*tween, complete);
        ++killed;
    }
    return killed;
}

// ---- making ----

Tween& TweenService::NewTweener(Tween::Value value, float duration, Transform* transform) {
    Tween& tween = Allocate(Tween::Kind::Tweener);
    tween.value = value;
    // A negative duration becomes 0, and such a tween finishes on its first step after the delay.
    tween.duration = std::max(0.0f, duration);
    tween.transform = transform;
    return tween;
}

// A sequence is closed once it has started, because items placed behind the playhead would run
// late, and once it has joined another, because its span was measured then.
bool TweenService::CanChange(Tween& sequence) {
    if (sequence.kind != Tween::Kind::Sequence) return false;
    if (TimelineOf(sequence).locked || sequence.started) {
        Debug::LogWarning("Tweens: a sequence cannot change once it has started or joined another sequence");
        return false;
    }
    return true;
}

namespace {
// upper_bound places an item after those with the same time, so items with equal starts run in the
// order they were added.
void InsertSorted(Tween::Timeline& timeline, Tween::Item item) {
    auto at = std::upper_bound(timeline.items.begin(), timeline.items.end(), item.at,
                               [](double value, const Tween::Item& other) { return value < other.at; });
    timeline.items.insert(at, std::move(item));
}

void Shift(Tween::Timeline& timeline, double by) {
    for (Tween::Item& item : timeline.items) item.at += by;
}
}  // namespace

// Puts a child on the timeline and stretches the sequence to hold it. A refused child is left as
// it was and goes on as a tween of its own.
void TweenService::AddTween(Tween& sequence, SequenceHandle::Place place, double at, Tween& child) {
    if (!CanChange(sequence)) return;
    if (&child == &sequence || child.parent >= 0) {
        Debug::LogWarning("Tweens: a tween can be in one sequence only, once");
        return;
    }
    if (child.started) {
        Debug::LogWarning("Tweens: a tween that has started cannot join a sequence");
        return;
    }
    if (child.loops < 0) {
        Debug::LogWarning("Tweens: a tween that loops forever plays once inside a sequence");
        // A negative loop count would make the span below negative.
        child.loops = 1;
    }
    // From here AfterRoutines leaves the child alone and time reaches it through the sequence, so
    // the child's own playing and ignoreTimeScale flags no longer count.
    child.parent = static_cast<int32_t>(sequence.slot);
    if (child.kind == Tween::Kind::Sequence) TimelineOf(child).locked = true;

    Tween::Timeline& timeline = TimelineOf(sequence);
    Tween::Item item;
    item.slot = child.slot;
    item.serial = child.serial;
    // The full time the child needs: delay 0.5, duration 1 and 3 loops make 3.5.
    item.span = child.delay + child.duration * child.loops;
    switch (place) {
        case SequenceHandle::Place::Append:
            item.at = sequence.duration;
            break;
        case SequenceHandle::Place::Join:
            // Starts with the item added last. After a 1 second append, joining a 2 second tween
            // puts it at 0 too and the sequence grows to 2.
            item.at = timeline.lastStart;
            break;
        case SequenceHandle::Place::Insert:
            item.at = std::max(0.0, at);
            break;
        case SequenceHandle::Place::Prepend:
            // Every item moves by the same amount, so the order holds.
            Shift(timeline, item.span);
            sequence.duration += item.span;
            item.at = 0.0;
            break;
    }
    timeline.lastStart = item.at;
    sequence.duration = std::max(sequence.duration, item.at + item.span);
    if (place == SequenceHandle::Place::Prepend) {
        // A child without length shifts nothing and would tie with items at 0; inserting at the
        // front still makes it first.
        timeline.items.insert(timeline.items.begin(), std::move(item));
    } else {
        InsertSorted(timeline, std::move(item));
    }
}

void TweenService::AddCallback(Tween& sequence, bool append, double at, std::function<void()> callback) {
    if (!CanChange(sequence)) return;
    Tween::Timeline& timeline = TimelineOf(sequence);
    Tween::Item item;
    // A callback takes no time, but one placed past the end extends the sequence so that it is
    // reached.
    item.at = append ? sequence.duration : std::max(0.0, at);
    item.callback = std::move(callback);
    timeline.lastStart = item.at;
    sequence.duration = std::max(sequence.duration, item.at);
    InsertSorted(timeline, std::move(item));
}

void TweenService::AddInterval(Tween& sequence, bool prepend, double seconds) {
    if (!CanChange(sequence)) return;
    seconds = std::max(0.0, seconds);
    Tween::Timeline& timeline = TimelineOf(sequence);
    if (prepend) {
        Shift(timeline, seconds);
        timeline.lastStart = 0.0;
    } else {
        // The gap is not an item, just extra length. With duration 2 and 0.5 seconds added, a Join
        // starts at 2 and an Append at 2.5.
        timeline.lastStart = sequence.duration;
    }
    sequence.duration += seconds;
}

}  // namespace engine
