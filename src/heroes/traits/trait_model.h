#pragma once

#include <vector>

#include "core/saved.h"
#include "heroes/traits/trait_config.h"

// The five trait slots that all heroes share, their locks and the levels of the sets.
class TraitModel {
public:
    static inline const TraitConfig* config = nullptr;
    // A change is running: locks cannot be toggled.
    static inline bool changingTrait = false;

    static inline Saved<std::vector<Trait>> currentTraits{TraitConstant::KEY_CURRENT_TRAITS};
    static inline Saved<OrderedMap<int, bool>> currentTraitsLocked{TraitConstant::KEY_CURRENT_TRAITS_LOCKED};
    static inline Saved<OrderedMap<TraitSet, int>> traitSetLevels{TraitConstant::KEY_TRAIT_SET_LEVELS};

    static void Init(const TraitConfig& traitConfig);
    static void InitEmptyData();
    // Nothing in the game reloads the values, which are read on first use.
    static void LoadData() { InitEmptyData(); }

    // These three change memory only, and book nothing.
    static void UpdateCurrentTrait(int slotIndex, Trait trait) { currentTraits.InMemory().at(slotIndex) = trait; }
    static void UpdateTraitSetLevel(int setIndex, int targetLevel) {
        traitSetLevels.InMemory()[static_cast<TraitSet>(setIndex)] = targetLevel;
    }
    static void UpdateAllTraitSetLevels();

    static bool IsTraitLocked(int slotIndex) { return currentTraitsLocked().Get(slotIndex); }
    static void ActivateTraitLock(int slotIndex, bool toLock);
    static int TraitLockedAmount();
};
