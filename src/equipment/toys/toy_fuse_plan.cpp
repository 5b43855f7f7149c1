#include "equipment/toys/toy_fuse_plan.h"

#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"

namespace {

bool IsUnworn(const ToyData& toy, ItemRarity rarity) {
    const Toy* definition = toy.GetToy();
    return definition && definition->rarity == rarity && !ToyModel::IsToyEquipped(toy.toyDataID);
}

}  // namespace

// A worn toy is no material, here as in fuse all: what a hero wears is not spent from under it. A toy removed is taken
// off first all the same, so one spent while worn would leave neither its buffs nor its wearer's entry behind.
bool ToyFusePlan::CanBeMaterial(const ToyData& toy, const ToyData& target) {
    return &toy != &target && IsUnworn(toy, target.GetToy()->rarity);
}

std::vector<ToyHandle> ToyFusePlan::FreeToys(ItemRarity rarity) {
    std::vector<ToyHandle> free;
    for (const ToyHandle& toy : ToyModel::toyDataContainer().toyDatas) {
        if (!toy->locked && IsUnworn(*toy, rarity)) free.push_back(toy);
    }
    return free;
}

ToyFusePlan ToyFusePlan::ForAll(const std::vector<ItemRarity>& rarities) {
    ToyFusePlan plan;
    for (const ItemRarity rarity : rarities) {
        const std::vector<ToyHandle> available = FreeToys(rarity);
        // A rarity with no free toy left has no first toy to read the cost from: reading it would go through nothing.
        if (available.empty()) continue;

        const int cost = available.front()->GetToy()->fuseCost;
        const auto fuses = std::ssize(available) / (cost + 1);
        const auto firstMaterial = available.begin() + fuses;
        plan.fusedToys.insert(plan.fusedToys.end(), available.begin(), firstMaterial);
        plan.materials.insert(plan.materials.end(), firstMaterial, firstMaterial + fuses * cost);
    }
    return plan;
}
