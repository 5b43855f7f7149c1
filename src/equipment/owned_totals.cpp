#include "equipment/owned_totals.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/base/lookup.h"

std::vector<OwnedTotal> SumOwnedEffects(const std::vector<const EquippableItem*>& catalogue,
                                        std::optional<PlayerStats> stat, const std::vector<EnhanceResult>& enhanced) {
    std::vector<OwnedTotal> totals;
    if (stat) totals.push_back({.stat = *stat});
    const auto totalOf = [&](const EquippableItem& item) {
        const PlayerStats itemStat = stat ? *stat : item.impactStats.front();
        auto total = std::ranges::find(totals, itemStat, &OwnedTotal::stat);
        if (total == totals.end()) total = totals.insert(total, {.stat = itemStat});
        return total;
    };
    for (const EquippableItem* item : catalogue) totalOf(*item);

    // The enhanced items at their old levels first, in the order they were enhanced, then the others: the sum is
    // single-precision and shown rounded down, so its order can tell in the last digit.
    for (const EnhanceResult& result : enhanced)
        totalOf(*result.item)->before += result.item->GetOwnedEffectByLevel(result.lastLevel);
    for (const EquippableItem* item : catalogue) {
        if (!MainModel::IsEquippableItemCollected(item->itemID)) continue;
        const auto total = totalOf(*item);
        total->after += item->GetOwnedEffect();
        // An enhanced item is found by its definition, one to an id, so there is no `IsEquippableEnhanced` comparing
        // ids.
        if (!FindBy(enhanced, &EnhanceResult::item, item)) total->before += item->GetOwnedEffect();
    }
    return totals;
}
