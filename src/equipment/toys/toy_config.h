#pragma once

#include <string>
#include <vector>

#include "equipment/equippable_item.h"
#include "equipment/toys/toy_data.h"

// A toy definition. What the player owns of it are ToyData records, not counted copies.
class Toy : public EquippableItem {
public:
    void Read(const DataNode& in);

    // The toys that a fuse can turn it into, by their ids: the catalogue's data names a toy by its id, and GetToy finds
    // the toy of each.
    std::vector<std::string> targetFuseToys;
    std::string bonusUniqueSkillCharacterID;
};

// The clockwork that raises a toy from the level at this row's position to the next.
struct ToyEnhanceCost {
    void Read(const DataNode& in);

    int cost = 0;
};

struct ToyEnhanceCostContainer {
    std::vector<ToyEnhanceCost> toyEnhanceCosts;
};

// The bonus, in percent, of a toy at the level of this row's position.
struct ToyStatsByRarity {
    void Read(const DataNode& in);

    float atk = 0;
    float hp = 0;
};

struct ToyStatsByRarityContainer {
    std::vector<ToyStatsByRarity> toyStatsByRarities;
};

struct ToyRarityConfig {
    void Read(const DataNode& in);

    int GetMaxLevel() const;
    float GetToyAttack(int level) const;
    float GetToyHP(int level) const;

    ItemRarity rarity = ItemRarity::Common;
    ToyStatsByRarityContainer toyStatsByRarityContainer;
};

// The toy catalogue with its level tables and the pool of buffs. The tables' rows are read by position; the rows' own
// level numbers, the tables' authoring texts (`m_toyEnhanceCostText`, `textAsset`, with the `UpdateData` that parses
// them) and the rarities' hero skill bonus (`heroSkillBonus`) are not kept, as nothing in the game reads them.
struct ToyConfig {
    void Read(const DataNode& in);

    // The rarity comes as its ItemRarity, the same number as the catalogue's lists, as the talisman look-up takes it.
    std::vector<const Toy*> GetToysByRarity(ItemRarity rarity) const;
    const Toy* GetToy(const std::string& toyID) const;
    const ToyEnhanceCost& GetToyEnhanceCost(int level) const;
    const ToyRarityConfig* GetToyRarityConfig(ItemRarity rarity) const;
    const ToyBuff& GetRandomToyBuff() const;

    UnlockConditionType conditionType = UnlockConditionType::Difficulty;
    int conditionValue = 0;
    std::vector<Toy> toys;
    std::vector<ToyRarityConfig> toyRarityConfigs;
    std::vector<ItemRarity> buffUnlockConditions;  // the rarity that opens each buff slot
    std::vector<ToyBuff> toyBuffs;
    ToyEnhanceCostContainer toyEnhanceCostContainer;
    int maxToyAmount = 150;
};
