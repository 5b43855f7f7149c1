#include "equipment/items/skill_config.h"

void SkillConfig::Read(const DataNode& in) {
    ByRarity::Read(in);
    in.Optional("slotUnlockConfigs", slotUnlockConfigs);
}

// A new list of the rarity's items rather than the configured list itself, which every list's rarity check makes the
// same skills in the same order; callers only read it.
std::vector<const Skill*> SkillConfig::GetSkillByRarity(ItemRarity rarity) const {
    return Catalogue::OfRarity(GetAllSkills(), rarity);
}

// An id that names no skill reads an empty row: reading the rows of a skill that is not there would crash.
SkillStats SkillConfig::GetSkillStatsByLevel(const std::string& skillID, int level) const {
    const Skill* skill = GetSkill(skillID);
    return skill ? skill->GetStatsByLevel(level) : SkillStats{};
}

bool SkillConfig::IsSlotUnlocked(int slotIndex) const {
    return SlotUnlock::IsUnlocked(slotUnlockConfigs, slotIndex);
}

const SkillSlotUnlockConfig& SkillConfig::GetSkillSlotUnlockConfig(int slotIndex) const {
    return SlotUnlock::RuleOf(slotUnlockConfigs, slotIndex);
}
