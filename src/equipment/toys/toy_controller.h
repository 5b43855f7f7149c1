#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "equipment/toys/toy_data.h"

class FuseMaterialToy;

// The one door through which screens and other features change toys. Arguments come by value, as a
// handler may rebuild the list that a caller took them from.
class ToyController {
public:
    static inline Event<> collectToyEvent;
    static inline Event<ToyHandle> removeToyEvent;
    static inline Event<ToyHandle> enhanceToyEvent;
    static inline Event<std::string, std::string, bool> equipToyEvent;  // toyDataID, characterID, toEquip
    static inline Event<ToyHandle> unlockToyBuffEvent;
    static inline Event<ToyHandle, bool> activateToyLockEvent;
    // The fused toys and their materials, which are still kept at that moment.
    static inline Event<std::vector<ToyHandle>, std::vector<ToyHandle>> fuseToyEvent;

    // Makes and collects a new toy with one buff for every slot that its rarity opens. The summon, the membership and
    // the rewards all make toys this way, here once, so that no one of them can give a toy other buffs than the rest.
    static ToyHandle CreateToy(const Toy& definition);

    static void CollectToy(ToyHandle toy);
    static void RemoveToy(ToyHandle toy);
    static void EnhanceToy(ToyHandle toy, int additiveLevel, int cost);
    static void EquipToy(std::string toyDataID, std::string characterID, bool toEquip);
    static void UnlockToyBuff(ToyHandle toy);
    static void ActivateToyLock(ToyHandle toy, bool toLock);
    // A lone fuse may be given the result that its screen has shown; every other fuse draws its own.
    static void FuseToy(std::vector<ToyHandle> fusedToys, std::vector<ToyHandle> materials,
                        const Toy* shownResult = nullptr);

    // Relays between the widgets of the fuse screens; an empty handle clears the choice.
    static inline Event<ToyHandle> selectFuseTargetToyEvent;
    static inline Event<ToyHandle, FuseMaterialToy*> selectMaterialToyEvent;
    static inline Event<> enoughFuseMaterialEvent;
    static inline Event<ItemRarity, bool> selectFuseAllToyEvent;

    static void SelectTargetFuseToy(ToyHandle toy);
    static void SelectMaterialToy(ToyHandle toy, FuseMaterialToy* materialSlot);
    static void EnoughFuseMaterial();
    static void SelectFuseAllRarity(ItemRarity rarity, bool toSelect);
};
