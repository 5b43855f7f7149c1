#pragma once

#include "engine/scene/component.h"

// Hosts routines for static code, on one object that is made on first use and lives across scenes.
class CoroutineHelper : public Component {
public:
    static RoutineHandle NewCoroutine(Routine routine);
    static void Stop(const RoutineHandle& handle) { handle.Stop(); }

    RoutineHandle StartTimer(Routine routine) { return StartRoutine(std::move(routine)); }

private:
    static inline Ref<CoroutineHelper> m_go;
};
