#pragma once

#include <vector>

#include "core/unlocks.h"
#include "engine/scene/binder.h"
#include "engine/scene/node.h"

// A part of a shop page that shows only once the player has come so far. The summon popup, whose tabs hold the shop
// pages, keeps it beside its own tabs' rules.
struct PackUnlockCondition {
    void Bind(Binder& bind) { BIND(pack, unlock); }

    Ref<Node> pack;
    // Its `conditionType` and `conditionValue`, held in the rule that every gate of the game reads, so that a layout
    // may name the feature in place of the numbers.
    UnlockRule unlock;

    // Shows each part while its rule holds, touching only those whose state changes.
    static void Apply(const std::vector<PackUnlockCondition>& conditions) {
        for (const PackUnlockCondition& condition : conditions) {
            // A row the layout leaves with an empty pack path binds no node; it would be dereferenced here.
            if (!condition.pack) continue;
            const bool unlocked = condition.unlock.IsMet();
            if (condition.pack->active() != unlocked) condition.pack->SetActive(unlocked);
        }
    }
};
