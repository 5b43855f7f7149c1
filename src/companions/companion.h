#pragma once

#include <string>
#include <vector>

#include "equipment/mergeable_item.h"

struct CompanionStats {
    void Read(const DataNode& in);

    int level = 0;          // as shown to the player
    float attackScale = 0;  // percent of the hero's attack, per hit
    float ownedEffect = 0;
    int mergeCost = 0;
};

struct CompanionStatsContainer {
    // Row i is level i; the row count is the companion's maximum level.
    std::vector<CompanionStats> companionStats;
};

// The definition of a creature that fights beside the hero.
class Companion : public MergeableItem {
public:
    void Read(const DataNode& in);

    // `GetMergeCost` and `GetOwnedEffect` are those of every merged kind, which read these rows at the stored level.
    int GetMergeCostByLevel(int level) const override { return GetStatsByLevel(level).mergeCost; }
    int GetMaxLevel() const override { return static_cast<int>(companionStatsContainer.companionStats.size()); }
    float GetOwnedEffectByLevel(int level) const override { return GetStatsByLevel(level).ownedEffect; }
    int GetShownLevel() const override { return GetStatsByLevel(level()).level; }
    const EquippableItem* GetFusedTargetItem() const override;
    StatsSource statsSource() const override { return StatsSource::Companion; }

    const CompanionStats& GetStatsByLevel(int level) const;
    float GetAttackScale() const { return GetAttackScaleByLevel(level()); }
    float GetAttackScaleByLevel(int level) const { return GetStatsByLevel(level).attackScale; }
    double GetAttackValue() const;

    // The text table that the editor keeps with a definition is not carried: the game never reads it.
    std::vector<std::string> companionType;  // the companionGuid of each of its types
    float attackSpeed = 1;
    LayoutName companionPrefab;
    CompanionStatsContainer companionStatsContainer;

protected:
    void SetLevel(int level) const override;
};
