#pragma once

#include <optional>
#include <vector>

#include "equipment/equippable_item.h"

// What the collected items of one kind add to a stat for being owned, before and after an enhancement.
struct OwnedTotal {
    PlayerStats stat = PlayerStats::ATK;
    float before = 0;
    float after = 0;
};

// One total under `stat` or, without it, one for each first impact stat of the catalogue.
std::vector<OwnedTotal> SumOwnedEffects(const std::vector<const EquippableItem*>& catalogue,
                                        std::optional<PlayerStats> stat,
                                        const std::vector<EnhanceResult>& enhanced = {});
