#include "skills/effects/coroutine_deal_damage_target.h"

void CoroutineDealDamageTarget::Init(float duration, std::function<void()> callBack) {
    StartRoutine(IDealDamage(duration, std::move(callBack)));
}

Routine CoroutineDealDamageTarget::IDealDamage(float duration, std::function<void()> callBack) {
    for (float remaining = duration; remaining > 0; remaining -= 1) {
        callBack();
        co_await Seconds(1);
    }
}
