#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"

class DataNode;

// clang-format off
NAMED_ENUM(TraitType,
           ATK = 0, ASPD, BasicAttackBonus, HP, CompanionDamage, SkillDamage, GoldObtain, CriticalHitChance,
           CriticalHitDamage);
// clang-format on
NAMED_ENUM(TraitRariy, F = 0, E, D, C, B, A, S, SS);
NAMED_ENUM(TraitSet, Water = 0, Spark, Wind, Fire, Leaf);

struct TraitConstant {
    static constexpr const char* KEY_TRAIT_SET_LEVELS = "trait-set-levels";
    static constexpr const char* KEY_CURRENT_TRAITS = "current-traits";
    static constexpr const char* KEY_CURRENT_TRAITS_LOCKED = "current-traits-locked";
    // No `DEFAULT_CURRENT_TRAITS` or `DEFAULT_CURRENT_TRAITS_LOCKED` texts: the model fills a missing or short save in
    // place with empty, unlocked slots, which is what they would decode to.
    static constexpr int SLOT_COUNT = 5;
    static constexpr int NO_LEVEL = -1;
};

// What one slot holds: the numbers of a TraitRariy, a TraitSet and a TraitType, each -1 in an empty slot.
struct Trait {
    int rarity = -1;
    int set = -1;
    int type = -1;

    bool empty() const { return rarity < 0; }
    bool isRare() const { return rarity >= static_cast<int>(TraitRariy::S); }

    auto Members() { return std::tie(rarity, set, type); }
    bool operator==(const Trait&) const = default;
};

// The bonus of one type of trait, by rarity.
struct TraitConfigByStats {
    TraitType traitType = TraitType::ATK;
    PlayerStats playerStats = PlayerStats::ATK;
    // A flat amount rather than a percentage.
    bool isBonusMainStats = false;
    // No `description`: authoring text that nothing shows.
    std::vector<float> values;
    TextKey descriptionLocaleKey;

    float GetValue(int rarity) const;
    std::string GetDescription(int rarity) const;
    // Both ignore a rarity outside the table, so an empty trait books nothing.
    void Equip(int rarity) const { Book(rarity, 1); }
    void Remove(int rarity) const { Book(rarity, -1); }

    void Read(const DataNode& in);

private:
    void Book(int rarity, float sign) const;
};

// The bonus for holding several traits of one set: level l needs `conditions[l]` slots and gives `values[l]` percent.
struct TraitSetConfig {
    // The levels a set may have: its row in the set information panel has a value line for each of four.
    static constexpr size_t MAX_LEVELS = 4;

    TraitSet traitSet = TraitSet::Water;
    std::string setName;
    SpriteName setIcon;
    SpriteName frameSprite;
    // No `description`: authoring text that nothing shows.
    std::vector<PlayerStats> impactStats;
    std::vector<float> values;
    std::vector<int> conditions;
    TextKey descriptionLocaleKey;

    float GetValue(int level) const;
    std::string GetDescription(int level) const;
    // The level step of TraitModel::UpdateAllTraitSetLevels for one set, kept on the record whose conditions it reads.
    int GetLevel(int slotsInSet) const;
    void Activate(int level, bool toActive) const;

    void Read(const DataNode& in);
};

// Data, with no "Tinkerfall/Trait Config" menu entry to create it with.
class TraitConfig {
public:
    std::vector<TraitConfigByStats> traitConfigs;
    std::vector<TraitSetConfig> traitSetConfigs;
    std::vector<SpriteName> rarityIcons;
    // Percentages, by rarity.
    std::vector<float> rarityAppearRates;

    const TraitConfigByStats* GetTraitConfigByType(TraitType type) const;
    const TraitSetConfig* GetTraitSetConfig(TraitSet set) const;
    SpriteName GetRarityIcon(int rarity) const;
    SpriteName GetTraitSetIcon(TraitSet set) const;

    // The rarity that a draw from 0 to 100 lands on; a draw on a boundary takes the lower one. The slot cell's roll
    // draws through these, kept beside the rates they walk so that the walk can be tried without a cell.
    int GetRarity(float draw) const;
    int RandomTraitRarity() const;

    void Read(const DataNode& in);
};
