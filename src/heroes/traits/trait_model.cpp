#include "heroes/traits/trait_model.h"

#include <algorithm>
#include <ranges>

#include "engine/base/restart.h"

namespace {

const OnRestart reset{[] {
    TraitModel::config = nullptr;
    TraitModel::changingTrait = false;
}};

bool IsKnown(const Trait& trait) {
    return !NameOf(static_cast<TraitRariy>(trait.rarity)).empty() &&
           !NameOf(static_cast<TraitSet>(trait.set)).empty() && !NameOf(static_cast<TraitType>(trait.type)).empty();
}

}  // namespace

void TraitModel::Init(const TraitConfig& traitConfig) {
    config = &traitConfig;
    InitEmptyData();
}

void TraitModel::InitEmptyData() {
    // A short or damaged list of slots would be read past its end, or a trait that no table knows would be booked.
    // A slot with a set but no rarity goes too: no roll can leave one, as the rates must sum to 100.
    std::vector<Trait>& slots = currentTraits.InMemory();
    slots.resize(TraitConstant::SLOT_COUNT);
    std::ranges::replace_if(slots, std::not_fn(IsKnown), Trait{});
    // The locks are filled in memory as the default lock text would read, so that the first lock saved writes all five
    // slots rather than a map that a damaged save had left short.
    for (int slot = 0; slot < TraitConstant::SLOT_COUNT; ++slot)
        currentTraitsLocked.InMemory().try_emplace(slot, false);

    traitSetLevels.Edit([](auto& levels) {
        for (TraitSet set : ValuesOf<TraitSet>()) levels.try_emplace(set, TraitConstant::NO_LEVEL);
    });
}

// Walks the sets' records, which hold the conditions, rather than the level map: a set in the map that no record holds
// has no conditions to count against, and reading them would go through the missing record and crash; it keeps -1.
void TraitModel::UpdateAllTraitSetLevels() {
    for (const TraitSetConfig& set : config->traitSetConfigs) {
        const auto slotsInSet = std::ranges::count(currentTraits(), static_cast<int>(set.traitSet), &Trait::set);
        UpdateTraitSetLevel(static_cast<int>(set.traitSet), set.GetLevel(static_cast<int>(slotsInSet)));
    }
}

void TraitModel::ActivateTraitLock(int slotIndex, bool toLock) {
    currentTraitsLocked.Edit([&](auto& locks) { locks[slotIndex] = toLock; });
}

// The five slots only: a lock entry for a slot that is not there, left by a damaged save, would raise the price of
// every roll for a lock that no cell shows or can free.
int TraitModel::TraitLockedAmount() {
    return static_cast<int>(std::ranges::count_if(std::views::iota(0, TraitConstant::SLOT_COUNT), IsTraitLocked));
}
