#include "equipment/toys/toy_data.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/assets/data_node.h"
#include "engine/random/random.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"

namespace {

// None for a saved toy whose definition the catalogue has lost: its levels, bonuses and enhance check then read as
// those of a toy with nothing to give, instead of failing on a definition that is not there.
const ToyRarityConfig* LevelsOf(const ToyData& data) {
    const Toy* toy = data.GetToy();
    return toy ? ToyModel::toyConfig->GetToyRarityConfig(toy->rarity) : nullptr;
}

}  // namespace

void ToyBuff::Read(const DataNode& in) {
    in.Field("impactStats", impactStats);
    in.Field("baseValue", baseValue);
    in.Field("increasePerLevel", increasePerLevel);
}

float ToyBuff::GetStatsValue(int enhanceLevel) const {
    return baseValue + increasePerLevel * static_cast<float>(enhanceLevel);
}

const Toy* ToyData::GetToy() const {
    return ToyModel::toyConfig->GetToy(toyID);
}

int ToyData::GetMaxLevel() const {
    const ToyRarityConfig* levels = LevelsOf(*this);
    return levels ? levels->GetMaxLevel() : 0;
}

float ToyData::GetAttack() const {
    const ToyRarityConfig* levels = LevelsOf(*this);
    return levels ? levels->GetToyAttack(toyEnhanceLevel) : 0;
}

float ToyData::GetHP() const {
    const ToyRarityConfig* levels = LevelsOf(*this);
    return levels ? levels->GetToyHP(toyEnhanceLevel) : 0;
}

int ToyData::GetEnhanceCostByLevel(int level) const {
    return ToyModel::toyConfig->GetToyEnhanceCost(level).cost;
}

ToyEnhanceCheck ToyData::CheckEnhanceable() const {
    const int maxLevel = GetMaxLevel();
    if (toyEnhanceLevel >= maxLevel) return {.isMax = true};

    const double clockwork = MainModel::GetResource(ResourceType::Clockwork);
    ToyEnhanceCheck check{.nextCost = GetEnhanceCost()};
    for (int level = toyEnhanceLevel; level < maxLevel; ++level) {
        const int total = check.affordableCost + GetEnhanceCostByLevel(level);
        if (total > clockwork) break;
        check.affordableCost = total;
        ++check.affordableLevels;
    }
    check.canEnhance = clockwork >= check.nextCost;
    if (check.affordableCost <= 0) check.affordableCost = check.nextCost;
    return check;
}

const Toy* ToyData::GetTargetFuseToy() const {
    const Toy* toy = GetToy();
    // A toy whose definition is gone has no results to draw from: reading them would crash.
    if (!toy) return nullptr;
    return ToyModel::toyConfig->GetToy(Random::Pick(toy->targetFuseToys));
}

// The fuse panel shows the result it drew beforehand; drawing again here would hand the player a toy other than the one
// it showed. Without a shown result, or with one that is not among this toy's results (the toy would become one that it
// cannot fuse into), it is drawn now.
bool ToyData::Fuse(const Toy* result) {
    const Toy* toy = GetToy();
    const bool oneOfMine = result && toy && std::ranges::count(toy->targetFuseToys, result->itemID) > 0;
    const Toy* target = oneOfMine ? result : GetTargetFuseToy();
    if (target) toyID = target->itemID;
    return target != nullptr;
}
