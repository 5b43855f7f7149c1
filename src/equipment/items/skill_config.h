#pragma once

#include <string>
#include <vector>

#include "equipment/catalogue.h"
#include "equipment/items/skill.h"
#include "equipment/slot_unlock.h"

// The skill and companion slots open by one rule, kept once in SlotUnlock, which `IsSlotUnlocked` and
// `GetSkillSlotUnlockConfig` forward to: two copies could drift until a slot opened on one screen and stayed locked
// on another.
using SkillSlotUnlockConfig = SlotUnlockConfig;

// The catalogue of active skills and the rules that open the skill slots. Its seven rarity lists are held by the
// base that the companion catalogue shares, which reads and looks them up alike for both.
class SkillConfig : public Catalogue::ByRarity<Skill> {
public:
    void Read(const DataNode& in);

    std::vector<const Skill*> GetAllSkills() const { return AllItems(); }
    const Skill* GetSkill(const std::string& skillID) const { return FindItem(skillID); }
    // An unknown id gives a row of zeros, a level past the table its last row.
    SkillStats GetSkillStatsByLevel(const std::string& skillID, int level) const;
    std::vector<const Skill*> GetSkillByRarity(ItemRarity rarity) const;

    bool IsSlotUnlocked(int slotIndex) const;
    const SkillSlotUnlockConfig& GetSkillSlotUnlockConfig(int slotIndex) const;

    std::vector<SkillSlotUnlockConfig> slotUnlockConfigs;
};
