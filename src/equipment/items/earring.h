#pragma once

#include "equipment/items/gear.h"

// Gear that drops from the chests of the secret undead room and always merges five copies a level. It is built on
// Gear for the level rows and the worn effect it shares with weapons and armors, but it is no weapon or armor: the
// gear catalogue never lists it, and it keeps its own merge costs.
class Earring : public Gear {
public:
    static constexpr int MERGE_COST = 5;

    Earring() : Gear(GearType::Earring) {}
    void Read(const DataNode& in);

    int GetMergeCost() const override { return MERGE_COST; }
    int GetMergeCostByLevel(int level) const override { return level == 0 ? 0 : MERGE_COST; }
    const EquippableItem* GetFusedTargetItem() const override;
    StatsSource statsSource() const override { return StatsSource::Earring; }
    bool IsWorn() const override;

    bool Collectable(int difficulty) const;

protected:
    void SetLevel(int level) const override;

private:
    int m_minCollectableDifficulty = 0;
    int m_maxCollectableDifficulty = 0;
};
