#pragma once

#include "engine/scene/component.h"

// Hosts routines for static code, on one object that is made on first use and lives across scenes.
class CoroutineHelper : public Component {
public:
    static RoutineHandle NewCoroutine(Routine routine);
    // A handle knows its own routine and host, so stopping one needs no look-up; an empty one stops nothing.
    static void Stop(const RoutineHandle& handle) { handle.Stop(); }

    RoutineHandle StartTimer(Routine routine) { return StartRoutine(std::move(routine)); }

private:
    static inline Ref<CoroutineHelper> m_go;
};

// No scene object carries a safe-area helper (`SafeAreaHelper`): its start would do nothing.
