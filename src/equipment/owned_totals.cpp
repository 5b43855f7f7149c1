#include "equipment/owned_totals.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/base/lookup.h"

std::vector<OwnedTotal> SumOwnedEffects(const std::vector<const EquippableItem*>& catalogue,
                                        std::optional<PlayerStats> stat, const std::vector<EnhanceResult>& enhanced) {
    std::vector<OwnedTotal> totals;
    if (stat) totals.push_back({.stat = *stat});

    for (const EquippableItem* item : catalogue) {
        const PlayerStats itemStat = stat ? *stat : item->impactStats.front();
        auto total = std::ranges::find(totals, itemStat, &OwnedTotal::stat);
        if (total == totals.end()) total = totals.insert(total, {.stat = itemStat});
        if (!MainModel::IsEquippableItemCollected(item->itemID)) continue;

        // An enhanced item is found by its definition, one to an id, so there is no `IsEquippableEnhanced` comparing
        // ids; it counts at its old level before and at its new one after.
        const EnhanceResult* result = FindBy(enhanced, &EnhanceResult::item, item);
        total->before += result ? item->GetOwnedEffectByLevel(result->lastLevel) : item->GetOwnedEffect();
        total->after += item->GetOwnedEffect();
    }
    return totals;
}
