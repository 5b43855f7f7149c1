#pragma once

#include "equipment/mergeable_item.h"

// A worn charm without a level table of its own: TalismanConfig holds the formulas of all talismans.
class Talisman : public MergeableItem {
public:
    void Read(const DataNode& in);

    int GetMergeCost() const override;
    int GetMergeCostByLevel(int level) const override { return level == 0 ? 0 : GetMergeCost(); }
    int GetMaxLevel() const override;
    float GetOwnedEffectByLevel(int level) const override;
    // The first talisman of the next rarity that raises the same stat.
    const EquippableItem* GetFusedTargetItem() const override;
    StatsSource statsSource() const override { return StatsSource::Talisman; }

    float GetEquippedEffect() const { return GetEquippedEffectByLevel(level()); }
    float GetEquippedEffectByLevel(int level) const;
    bool IsWorn() const;

    PlayerStats equippedImpactStats = PlayerStats::ATK;

protected:
    void BookRise(int newLevel) const override;
    void SetLevel(int level) const override;
};
