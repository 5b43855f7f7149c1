#pragma once

#include <string>
#include <vector>

#include "equipment/mergeable_item.h"

struct SkillStats {
    void Read(const DataNode& in);

    int level = 0;     // as shown to the player
    float attack = 0;  // percent of the hero's attack, per hit
    float ownedEffect = 0;
    float timeCd = 0;
    int mergeCost = 0;
};

struct SkillStatsContainer {
    // Row i is level i; the row count is the skill's maximum level.
    std::vector<SkillStats> skillStats;
};

// The definition of an active skill: its numbers by level and the layout that casts it in battle.
class Skill : public MergeableItem {
public:
    void Read(const DataNode& in);

    const SpriteName& GetIcon() const override { return itemDisplay; }
    int GetMergeCostByLevel(int level) const override { return GetStatsByLevel(level).mergeCost; }
    int GetMaxLevel() const override { return static_cast<int>(skillStatsContainer.skillStats.size()); }
    float GetOwnedEffectByLevel(int level) const override { return GetStatsByLevel(level).ownedEffect; }
    int GetShownLevel() const override { return GetStatsByLevel(level()).level; }
    const EquippableItem* GetFusedTargetItem() const override;
    StatsSource statsSource() const override { return StatsSource::Skill; }

    const SkillStats& GetStatsByLevel(int level) const;
    float GetAttack() const { return GetStatsByLevel(level()).attack; }
    float GetTimeCooldown() const { return GetStatsByLevel(level()).timeCd; }
    float GetTotalAttack() const { return GetAttack() * static_cast<float>(numberOfChild); }
    std::string GetDescription() const;

    SpriteName itemDisplay;
    float lifeTime = -1;
    int numberOfChild = 1;
    LayoutName skillPrefab;
    // Read with the data; its authoring text (`m_config`, imported by `UpdateData`) is not kept.
    SkillStatsContainer skillStatsContainer;

protected:
    void SetLevel(int level) const override;
};
