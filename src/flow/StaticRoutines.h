#pragma once

#include "flow/Singleton.h"
#include "platform/core/Routine.h"

// A persistent host on which code without an object of its own runs frame routines; they survive
// scene changes.
class StaticRoutines : public Singleton<StaticRoutines> {
public:
    static engine::RoutineHandle RunRoutine(engine::Routine routine);
    // Nothing happens without a handle or once the host is gone.
    static void KillRoutine(engine::RoutineHandle handle);

    void OnDestroy() override;
};
