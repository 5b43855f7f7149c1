#include "equipment/slot_unlock.h"

#include <algorithm>

#include "core/game_utils.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"

void SlotUnlockConfig::Read(const DataNode& in) {
    UnlockRule rule;
    rule.ReadFields(in, "conditionType", "unlockCondition", false);
    conditionType = rule.conditionType;
    unlockCondition = rule.conditionValue;
}

bool SlotUnlock::IsUnlocked(const std::vector<SlotUnlockConfig>& rules, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= std::ssize(rules)) return true;
    for (int i = slotIndex; i >= 0; --i) {
        if (!GameUtils::CheckUnlocked(rules[i].conditionType, rules[i].unlockCondition)) return false;
    }
    return true;
}

bool SlotUnlock::IsOpen(const std::vector<SlotUnlockConfig>& rules, int slotIndex, bool holdsItem) {
    return holdsItem || IsUnlocked(rules, slotIndex);
}

const SlotUnlockConfig& SlotUnlock::RuleOf(const std::vector<SlotUnlockConfig>& rules, int slotIndex) {
    static const SlotUnlockConfig alwaysOpen;
    // With no rules at all there is no entry 0 to describe a slot, and reading it would crash the slot's hint; such
    // slots are open, so an empty rule stands in.
    if (rules.empty()) return alwaysOpen;
    return rules[slotIndex >= 0 && slotIndex < std::ssize(rules) ? slotIndex : 0];
}
