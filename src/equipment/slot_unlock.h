#pragma once

#include <vector>

#include "core/types.h"

class DataNode;

// The rule that opens one skill or companion slot.
struct SlotUnlockConfig {
    void Read(const DataNode& in);

    UnlockConditionType conditionType = UnlockConditionType::Difficulty;
    int unlockCondition = 0;
};

namespace SlotUnlock {

// A slot opens once its own rule and those of all lower slots hold. Slots without a rule are open.
bool IsUnlocked(const std::vector<SlotUnlockConfig>& rules, int slotIndex);

// A slot that holds an item stays open: a save played while the table opened that slot sooner keeps what it put
// there in use, where the rule alone would lock it again for a while.
bool IsOpen(const std::vector<SlotUnlockConfig>& rules, int slotIndex, bool holdsItem);

// The first rule stands in for a slot that has none; with no rules at all, an open rule does.
const SlotUnlockConfig& RuleOf(const std::vector<SlotUnlockConfig>& rules, int slotIndex);

}  // namespace SlotUnlock
