#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/types.h"

class DataNode;
class Toy;

// A bonus that counts while some hero wears its toy.
struct ToyBuff {
    void Read(const DataNode& in);

    // In percent.
    float GetStatsValue(int enhanceLevel) const;

    bool operator==(const ToyBuff&) const = default;

    PlayerStats impactStats = PlayerStats::ATK;
    float baseValue = 0;
    float increasePerLevel = 0;
};

struct ToyEnhanceCheck {
    bool canEnhance = false;
    bool isMax = false;
    int nextCost = 0;
    int affordableCost = 0;  // the next level's cost when none is affordable
    int affordableLevels = 0;

    bool operator==(const ToyEnhanceCheck&) const = default;
};

// One kept toy.
struct ToyData {
    // None when the catalogue has lost the definition.
    const Toy* GetToy() const;
    int GetMaxLevel() const;

    // The bonus, in percent, that the toy gives for being kept.
    float GetAttack() const;
    float GetHP() const;

    int GetEnhanceCost() const { return GetEnhanceCostByLevel(toyEnhanceLevel); }
    int GetEnhanceCostByLevel(int level) const;
    ToyEnhanceCheck CheckEnhanceable() const;

    // A fresh draw at every call; none for a toy whose definition the catalogue has lost.
    const Toy* GetTargetFuseToy() const;
    // Becomes the given result when it is one of this toy's, else a fresh draw.
    bool Fuse(const Toy* result = nullptr);

    bool operator==(const ToyData&) const = default;

    std::string toyDataID;
    std::string toyID;
    int toyEnhanceLevel = 1;
    bool locked = false;
    std::vector<ToyBuff> buffs;
};

// Toys are told apart by identity, and result screens still show a toy that a fuse has consumed, so
// records are shared. Only ToyModel changes them.
using ToyHandle = std::shared_ptr<ToyData>;

// The kept toys, in the order they were collected.
struct ToyDataContainer {
    std::vector<ToyHandle> toyDatas;
};
