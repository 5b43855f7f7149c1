#pragma once

#include <optional>
#include <string>

#include "core/types.h"

// How far a banner is on its way to the next summon level.
struct SummonProgress {
    bool IsComplete() const { return progress >= condition; }
    float Fill() const { return static_cast<float>(progress) / static_cast<float>(condition); }
    std::string Text() const;
    std::string LevelText() const;

    int level = 0;
    int progress = 0;
    int condition = 1;
};

// The two rules that every banner shares: which rarity a draw gives, and when the banner levels up.
namespace SummonRules {

// Talismans and toys stop at Legendary.
ItemRarity TopTier(SummonType summonType);

// One independent draw at the banner's current level.
std::optional<ItemRarity> RollRarity(SummonType summonType);

SummonProgress GetProgress(SummonType summonType);

// For after a batch has been counted: gains one level at most, and says whether it did.
bool CheckLevelUp(SummonType summonType);

}  // namespace SummonRules
