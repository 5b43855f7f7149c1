#pragma once

#include <functional>

#include "engine/scene/component.h"

// A wound that an effect adds to an enemy's node. It ticks at once and then every second, whatever the battle
// speed, and goes when the enemy returns to its pool. Whoever adds one keeps a Ref to it and removes that one.
class CoroutineDealDamageTarget : public Component {
public:
    void Init(float duration, std::function<void()> callBack);
    void OnDisable() override { Remove(); }

    // Called at every tick.
    std::function<void()> callBack;
    float duration = 0;

private:
    Routine IDealDamage();
};
