#pragma once

#include <vector>

#include "equipment/mergeable_item.h"

// One level of a weapon, armor or earring. The effects are percentages.
struct GearStats {
    void Read(const DataNode& in);

    int level = 0;  // as shown to the player
    float equippedEffect = 0;
    float ownedEffect = 0;
    int mergeCost = 0;
};

using WeaponStats = GearStats;
using ArmorStats = GearStats;
using EarringStats = GearStats;

// A worn item whose every level is a table row, with one effect for owning it and one for wearing it.
class Gear : public MergeableItem {
public:
    int GetMergeCostByLevel(int level) const override { return GetStatsByLevel(level).mergeCost; }
    int GetMaxLevel() const override { return static_cast<int>(m_levels.size()); }
    float GetOwnedEffectByLevel(int level) const override { return GetStatsByLevel(level).ownedEffect; }
    int GetShownLevel() const override { return GetStatsByLevel(level()).level; }

    virtual float GetEquippedEffect() const { return GetEquippedEffectByLevel(level()); }
    virtual float GetEquippedEffectByLevel(int level) const { return GetStatsByLevel(level).equippedEffect; }
    const GearStats& GetStatsByLevel(int level) const;

    virtual bool IsWorn() const = 0;

    GearType gearType;

protected:
    explicit Gear(GearType type) : gearType(type) {}

    void BookRise(int newLevel) const override;
    virtual std::vector<PlayerStats> MergeStats() const { return {impactStats.front()}; }

    // The level rows that the data keeps in the kind's container (`weaponStatsContainer`, `armorStatsContainer`,
    // `earringStatsContainer`, each an object whose one list, `weaponStats`, `armorStats` or `earringStats`, holds the
    // rows), held here once for the three kinds, whose rows are alike, so no kind has a container class of its own
    // (`WeaponStatsContainer`, `ArmorStatsContainer`, `EarringStatsContainer`). Their authoring text
    // (`m_config`, imported by `UpdateData`) is the generated table that the definition names, read as the data
    // loads; nothing imports rows while the game runs.
    std::vector<GearStats> m_levels;
};

class Weapon : public Gear {
public:
    Weapon() : Gear(GearType::Weapon) {}
    void Read(const DataNode& in);

    const EquippableItem* GetFusedTargetItem() const override;
    StatsSource statsSource() const override { return StatsSource::Weapon; }
    bool IsWorn() const override;

protected:
    void SetLevel(int level) const override;
};

class Armor : public Gear {
public:
    Armor() : Gear(GearType::Armor) {}
    void Read(const DataNode& in);

    const EquippableItem* GetFusedTargetItem() const override;
    StatsSource statsSource() const override { return StatsSource::Armor; }
    bool IsWorn() const override;

protected:
    std::vector<PlayerStats> MergeStats() const override { return impactStats; }
    void SetLevel(int level) const override;
};
