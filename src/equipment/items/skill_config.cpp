#include "equipment/items/skill_config.h"

void SkillConfig::Read(const DataNode& in) {
    ByRarity::Read(in);
    in.Optional("slotUnlockConfigs", slotUnlockConfigs);
}

// An id that names no skill reads an empty row: reading the rows of a skill that is not there would crash.
SkillStats SkillConfig::GetSkillStatsByLevel(const std::string& skillID, int level) const {
    const Skill* skill = GetSkill(skillID);
    return skill ? skill->GetStatsByLevel(level) : SkillStats{};
}

// The configured list of the rarity itself, seen through pointers to its skills as the draws of every kind take
// their lists.
std::vector<const Skill*> SkillConfig::GetSkillByRarity(ItemRarity rarity) const {
    switch (rarity) {
        case ItemRarity::Common: return Catalogue::All(common);
        case ItemRarity::Uncommon: return Catalogue::All(uncommon);
        case ItemRarity::Rare: return Catalogue::All(rare);
        case ItemRarity::Epic: return Catalogue::All(epic);
        case ItemRarity::Legendary: return Catalogue::All(legendary);
        case ItemRarity::Mythic: return Catalogue::All(mythic);
        case ItemRarity::Exotic: return Catalogue::All(exotic);
    }
    return {};
}

bool SkillConfig::IsSlotUnlocked(int slotIndex) const {
    return SlotUnlock::IsUnlocked(slotUnlockConfigs, slotIndex);
}

const SkillSlotUnlockConfig& SkillConfig::GetSkillSlotUnlockConfig(int slotIndex) const {
    return SlotUnlock::RuleOf(slotUnlockConfigs, slotIndex);
}
