#pragma once

#include "engine/base/event.h"
#include "heroes/traits/trait_config.h"

// Every change to the trait slots.
class TraitController {
public:
    // The slot, and whether the change is a step of automatic rolling.
    static inline Event<int, bool> updateCurrentTraitEvent;
    static inline Event<> updateTraitSetLevelEvent;
    static inline Event<int> activateTraitLockEvent;
    // True when the celebration of a rare trait starts, false when it ends.
    static inline Event<bool> claimRareTraitEvent;
    // Whether the trait tab may be left.
    static inline Event<bool> changeTraitEvent;

    // Puts a trait into a slot, moves the trait and set bonuses with it and saves, all in one step, so that a quit
    // at any moment leaves slots and bonuses agreeing. Views book nothing.
    static void PlaceTrait(int slotIndex, Trait trait);
    // Places the trait, unless it is there already, announces it, then recounts the set levels.
    static void UpdateCurrentTrait(int slotIndex, Trait trait, bool isAuto);
    static void ActivateTraitLock(int slotIndex, bool toLock);
    static void ClaimRareTrait(bool startClaim);
    static void ActivateTraitTabCloseable(bool canClose);
    // Recounts and books the set levels, then tells the badges.
    static void UpdateAllTraitSetLevels();

private:
    // Moves the trait bonus with the slot and saves the slots; false when the slot holds that trait already.
    static bool BookTrait(int slotIndex, Trait trait);
    static void RecountTraitSetLevels();
};
