#pragma once

#include <string>
#include <vector>

#include "engine/base/named_enum.h"
#include "equipment/items/earring.h"

NAMED_ENUM(EarringChestType, Normal = 0, Gold = 1);

struct EarringChestConfig {
    void Read(const DataNode& in);

    EarringChestType chestType = EarringChestType::Normal;
    int rewardSlot = 0;
};

struct EarringChestReward {
    // An earring rather than any item: the win popup grants the reward as copies, which only a kind counted in copies
    // can take.
    const Earring* equippableItem = nullptr;
    int amount = 0;
};

// The earring catalogue, and the draw of what the undead room's chests hold.
class EarringConfig {
public:
    void Read(const DataNode& in);

    // `earrings` itself, in catalogue order, as a list of the earrings by pointer: the shape in which the gear screens,
    // the astrology stars and the model's better-item and enhance checks take every kind's catalogue.
    std::vector<const Earring*> GetAllEarrings() const;
    const Earring* GetEarring(const std::string& earringID) const;
    // An unknown id gives a row of zeros, a level past the table its last row.
    EarringStats GetEarringtatsByLevel(const std::string& earringID, int level) const;

    int GetChestSlotReward(EarringChestType earringChestType) const;
    std::vector<EarringChestReward> GetRandomEarringsByDifficulty(int difficulty, int numberOfSlots) const;

    std::vector<Earring> earrings;
    std::vector<EarringChestConfig> earringChestConfigs;
    int minItemPerSlot = 1;
    int maxItemPerSlot = 1;
};
