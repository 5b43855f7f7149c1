#pragma once

#include "equipment/equippable_item.h"

// An item that is counted in copies and merges them into levels: weapons, armors, earrings, skills,
// talismans and companions. The kinds differ only in where they book and whom they tell, so their Merge is this one
// body rather than six overrides.
class MergeableItem : public EquippableItem {
public:
    void Read(const DataNode& in);

    // The merge cost and the owned effect at the stored level; earrings and talismans name their own cost.
    int GetMergeCost() const override { return GetMergeCostByLevel(level()); }
    float GetOwnedEffect() const override { return GetOwnedEffectByLevel(level()); }

    MergeResult Merge() const override;

    // Adds copies, booking the owned effect when they are the first.
    void Grant(int copies) const;

    virtual StatsSource statsSource() const = 0;

protected:
    // Books what the effects gain from the current level to the new one, before the new level is set; by default the
    // owned effect on the first stat.
    virtual void BookRise(int newLevel) const;
    virtual void SetLevel(int level) const = 0;

    void Book(PlayerStats stat, float percent) const;

private:
    int HighestAffordableLevel() const;
};
