#pragma once

#include "engine/scene/component.h"

// Hosts routines for static code, on one object that is made on first use and lives across scenes.
class CoroutineHelper : public Component {
public:
    static RoutineHandle NewCoroutine(Routine routine);
    // A handle knows its own routine, so the host only has to be there; an empty one stops nothing.
    static void Stop(const RoutineHandle& handle);

    RoutineHandle StartTimer(Routine routine) { return StartRoutine(std::move(routine)); }

private:
    // The host object.
    static inline Ref<Node> m_go;
};

// No scene object carries a safe-area helper (`SafeAreaHelper`): its start would do nothing.
