/*
 * Calls back once a second while any of the duration remains.
 */
#include "skills/effects/coroutine_deal_damage_target.h"

void CoroutineDealDamageTarget::Init(float duration, std::function<void()> callBack) {
    this->duration = duration;
    this->callBack = std::move(callBack);
    StartRoutine(IDealDamage());
}

Routine CoroutineDealDamageTarget::IDealDamage() {
    // A duration of 2.5 gives three ticks, at 2.5, 1.5 and 0.5 remaining.
    for (float remaining = duration; remaining > 0; remaining -= 1) {
        callBack();
        co_await Seconds(1);
    }
}
