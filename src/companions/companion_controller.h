#pragma once

#include <string>

#include "engine/base/event.h"

// Fills and empties the companion slots, and tells the battle and the screens.
class CompanionController {
public:
    static inline Event<int, std::string, bool> equipCompanionEvent;  // slotIndex, companionId, toEquip
    static inline Event<std::string, int> updateCompanionLevelEvent;

    // With hasInit the slot is only announced: bonuses that depend on the line-up stay as they are.
    static void EquipCompanion(int slotIndex, std::string companionId, bool toEquip, bool hasInit = false);
    static void UpdateCompanionLevel(const std::string& companionID, int targetLevel);
};
