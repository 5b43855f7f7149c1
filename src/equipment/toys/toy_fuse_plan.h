#pragma once

#include <vector>

#include "equipment/toys/toy_data.h"

// Which kept toys a fuse may take, and how "fuse all" divides them.
struct ToyFusePlan {
    // A lock does not matter here: it only keeps a toy out of "fuse all".
    static bool CanBeMaterial(const ToyData& toy, const ToyData& target);

    // The kept toys of a rarity, in kept order, that are unlocked and worn by nobody.
    static std::vector<ToyHandle> FreeToys(ItemRarity rarity);
    // As many fuses as the unlocked, unworn toys of each rarity allow; the oldest are the ones that go up.
    static ToyFusePlan ForAll(const std::vector<ItemRarity>& rarities);

    bool empty() const { return fusedToys.empty() || materials.empty(); }

    std::vector<ToyHandle> fusedToys;
    std::vector<ToyHandle> materials;
};
