#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

// The engine's tween module: owns every tween in fixed pools and advances them once per frame,
// after routines. Game code reaches it through Tweens and the handles; it is made on first use
// through Engine::Module<TweenService>().
//
// Callbacks may start, kill, restart or complete tweens, this one included: a killed tween's
// record stays in place until no callback is running, and a pass that finds its tween changed
// under it stops there. Tweens started inside a callback of the tween phase first advance in the
// next frame.
class TweenService final : public EngineModule {
public:
    TweenService();
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The service of the running engine, or null before it exists.
    static TweenService* Instance();

    void AfterRoutines() override;
    // Tweens end quietly before the engine's objects go.
    void Shutdown() override;

    void SetCapacity(int tweens, int sequences);
    int ActiveCount() const;
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    friend class Tweens;

    struct Entry {
        uint32_t slot;
        uint64_t serial;
    };
    // One advance of a top-level tween: remembers its epoch so that nested work can tell when a
    // callback killed, restarted or completed it.
    struct Pass {
        const Tween* root;
        uint32_t epoch;
        bool fire;
        bool Aborted() const { return root->dead || root->epoch != epoch; }
    };
    // Holds slot release back while callbacks or updates run.
    class Busy {
    public:
        explicit Busy(TweenService& service) : _service(service) { ++_service._busy; }
        ~Busy() {
            if (--_service._busy == 0) _service.Flush();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenService& _service;
    };

    // Pool.
    Tween& Allocate(Tween::Kind kind);
    Tween* Find(uint32_t slot, uint64_t serial);
    const Tween* Find(uint32_t slot, uint64_t serial) const;
    Tween::Timeline& TimelineOf(const Tween& sequence) { return _timelines[sequence.timeline]; }
    void Flush();
    void Release(uint32_t slot);

    // Playback.
    void StepRoot(Tween& tween, double dt);
    void Advance(Tween& tween, double dt, const Pass& pass);
    void AdvanceChild(Tween& child, double localTime, double span, const Pass& pass);
    void SequenceForward(Tween& sequence, double position, const Pass& pass);
    void SequenceRewind(Tween& sequence);
    void Rewind(Tween& tween);
    void Startup(Tween& tween);
    void Apply(Tween& tween);
    bool TargetLost(Tween& tween);
    bool Matches(Tween& tween, const Object* target);
    void Call(const std::function<void()>& callback);

    // Control, for top-level tweens.
    void KillTween(Tween& tween, bool notify);
    void KillApi(Tween& tween, bool complete);
    void CompleteTween(Tween& tween, bool withCallbacks, bool allowAutoKill);
    void RestartTween(Tween& tween, bool includeDelay);

    // Making tweens and building sequences.
    Tween& NewTweener(Tween::Value value, float duration, Transform* transform);
    bool CanChange(Tween& sequence);
    void AddTween(Tween& sequence, SequenceHandle::Place place, double at, Tween& child);
    void AddCallback(Tween& sequence, bool append, double at, std::function<void()> callback);
    void AddInterval(Tween& sequence, bool prepend, double seconds);
    // Swaps a callback that may be running right now: the old one lives until the frame's
    // callbacks are done.
    void Replace(std::function<void()>& slot, std::function<void()> callback);

    std::deque<Tween> _tweens;  // a deque: records stay put while callbacks make new ones
    std::vector<uint32_t> _freeTweens;
    std::deque<Tween::Timeline> _timelines;
    std::vector<uint32_t> _freeTimelines;
    std::vector<Entry> _active;  // top-level tweens in the order they were made
    std::vector<uint32_t> _graveyard;
    std::vector<std::function<void()>> _retired;
    int _busy = 0;

    static inline TweenService* s_instance = nullptr;
    // Serials never repeat, not even across engines, so an old handle never names a new tween.
    static inline uint64_t s_nextSerial = 1;
};

}  // namespace engine
