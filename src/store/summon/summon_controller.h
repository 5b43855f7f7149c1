#pragma once

#include <optional>
#include <vector>

#include "core/forward.h"
#include "core/types.h"

// What one summon gave, in the order of the draws.
struct SummonBatch {
    std::vector<const EquippableItem*> items;
    // The draws that brought an item of Epic rarity or better for the first time.
    std::vector<int> firstValuableIndexs;
};

// Draws and books the batches of every banner, and answers for the daily video summons.
class SummonController {
public:
    // Collects the items and counts them towards the summon level. Paying, and reporting the batch to the quests,
    // are the caller's business. A multiplier above 1 makes every counted item that many copies.
    static SummonBatch Summon(SummonType type, int amount, int multiplier = 1);

    // The banner that the item comes from, if any.
    static std::optional<SummonType> BannerOf(const EquippableItem* item);

    static int GetAdsLeft(SummonType type);

    static bool IsToyStoreFull();
};
