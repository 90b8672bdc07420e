/*
 * Starts and stops frame routines on the one shared host that Instance() finds or creates. Once
 * that host is destroyed, starting returns an empty handle and stopping does nothing.
 */
#include "flow/StaticRoutines.h"

#include "platform/assets/TypeRegistry.h"

engine::RoutineHandle StaticRoutines::RunRoutine(engine::Routine routine) {
    StaticRoutines* host = Instance();
    if (!host) return {};
    return host->StartRoutine(std::move(routine));
}

void StaticRoutines::KillRoutine(engine::RoutineHandle handle) {
    if (!handle) return;
    if (StaticRoutines* host = Instance()) host->StopRoutine(handle);
}

void StaticRoutines::OnDestroy() {
    Singleton<StaticRoutines>::OnDestroy();
    StopAllRoutines();
}

HM_REGISTER(StaticRoutines);
