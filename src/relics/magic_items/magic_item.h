#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/types.h"
#include "engine/assets/data_node.h"
#include "engine/base/geometry.h"
#include "equipment/equippable_item.h"

NAMED_ENUM(MagicItemRarity, Common = 0, Uncommon, Rare, Epic1, Epic2, Epic3, Legendary1, Legendary2, Legendary3,
           Mythic1, Mythic2, Mythic3, Exotic1, Exotic2, Exotic3);
NAMED_ENUM(MagicItemType, Staff = 0, Hat, Flask, Scroll, Bag, Lantern);
NAMED_ENUM(MagicItemGradeEffectType, BonusStats = 0, SkillDamage, HeroUniqueSkillDamage, CompanionTypeAtk,
           BonusStatsWithSkill, BonusStatsWithCompanionType, AutoCastSpecifiedSkill, SpecifiedSkillDoubleCast);

// An extra power of an equipped magic item, active from one grade on.
struct MagicItemGradeEffect {
    ItemRarity unlockCondition{};
    MagicItemGradeEffectType effectType{};
    float value = 0;
    std::string heroID;
    std::string companionType;
    std::string skillID;
    PlayerStats impactStats{};

    // The sprite and the scale to show it at.
    std::pair<std::string, float> GetIcon() const;
    std::string GetDescription() const;
    std::string GetLocalizedRarityString() const;
    Color GetRarityColor() const;
    void Read(const DataNode& in);
};

// A kind of magic item. Rarity and level belong to each owned copy (MagicItemData).
class MagicItem : public EquippableItem {
public:
    MagicItemType magicItemType{};
    SpriteName highRarityIcon;
    std::vector<MagicItemGradeEffect> gradeEffects;

    const MagicItemGradeEffect* GetGradeEffect(ItemRarity grade) const;
    const SpriteName& GetIconAt(MagicItemRarity step) const;
    void Read(const DataNode& in);
};
