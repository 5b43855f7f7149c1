/*
 * Gives nodes ids on demand and holds at most one waiting step, which a matching Offer replaces
 * and Run uses up.
 */
#include "quests/tutorial/tutorial_tap.h"

#include "engine/scene/component.h"

namespace {

struct Identity : Component {
    static inline int count = 0;
    int id = 0;
};

}  // namespace

int TutorialTap::InstanceId(Node& control) {
    Identity* identity = control.Get<Identity>();
    if (!identity) identity = &control.Add<Identity>();
    if (identity->id == 0) identity->id = ++Identity::count;
    return identity->id;
}

void TutorialTap::Offer(Node& control, int eventId, const Action& callBack) {
    if (eventId == InstanceId(control)) m_callBack = callBack;
}

void TutorialTap::Run() {
    // The member is emptied before the call, so a step offered from inside this one is kept.
    if (const Action step = std::exchange(m_callBack, nullptr)) step();
}
