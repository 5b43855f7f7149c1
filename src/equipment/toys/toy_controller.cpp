/*
 * Passes toy changes to ToyModel, which alters the kept toys and their booked bonuses, then raises
 * an event so that listeners read the new state. The event follows even when the model changed
 * nothing, as for a toy not kept. The selection methods and EnoughFuseMaterial touch no model
 * state and just relay between widgets.
 */
#include "equipment/toys/toy_controller.h"

#include "engine/random/random.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"

ToyHandle ToyController::CreateToy(const Toy& definition) {
    const auto toy = std::make_shared<ToyData>();
    toy->toyDataID = Random::Uuid();
    toy->toyID = definition.itemID;
    // Collected before its buffs are drawn, because the model ignores an unlock for a toy it does
    // not keep.
    CollectToy(toy);
    for (const ItemRarity slotRarity : ToyModel::toyConfig->buffUnlockConditions) {
        if (definition.rarity >= slotRarity) UnlockToyBuff(toy);
    }
    return toy;
}

void ToyController::CollectToy(ToyHandle toy) {
    ToyModel::CollectToy(toy);
    collectToyEvent.Raise();
}

void ToyController::RemoveToy(ToyHandle toy) {
    ToyModel::RemoveToy(toy);
    removeToyEvent.Raise(toy);
}

void ToyController::EnhanceToy(ToyHandle toy, int additiveLevel, int cost) {
    ToyModel::EnhanceToy(toy, additiveLevel, cost);
    enhanceToyEvent.Raise(toy);
}

void ToyController::EquipToy(std::string toyDataID, std::string characterID, bool toEquip) {
    if (!ToyModel::toyNoticeStatus()) ToyModel::toyNoticeStatus.Set(true);
    if (toEquip) {
        ToyModel::EquipToy(toyDataID, characterID);
    } else {
        ToyModel::UnequipToy(toyDataID, characterID);
    }
    // Equipping may also have taken the toy off another hero, and this hero's former toy off; no
    // other event tells of that.
    equipToyEvent.Raise(toyDataID, characterID, toEquip);
}

void ToyController::UnlockToyBuff(ToyHandle toy) {
    ToyModel::UnlockToyBuff(toy);
    unlockToyBuffEvent.Raise(toy);
}

void ToyController::ActivateToyLock(ToyHandle toy, bool toLock) {
    ToyModel::ActivateToyLock(toy, toLock);
    activateToyLockEvent.Raise(toy, toLock);
}

void ToyController::FuseToy(std::vector<ToyHandle> fusedToys, std::vector<ToyHandle> materials,
                            const Toy* shownResult) {
    // A fuse of many toys shows no result: given one, every toy fused would become that same toy.
    if (fusedToys.size() != 1) shownResult = nullptr;
    // A result whose rarity opens a buff slot makes the model call UnlockToyBuff, so that event
    // comes before fuseToyEvent.
    for (const ToyHandle& toy : fusedToys) ToyModel::FuseToy(toy, shownResult);
    fuseToyEvent.Raise(fusedToys, materials);
    for (const ToyHandle& material : materials) RemoveToy(material);
    // Removals edit the list in memory only, so it is set once, after the last of them.
    ToyModel::SetToyDataContainer(ToyModel::toyDataContainer());
}

void ToyController::SelectTargetFuseToy(ToyHandle toy) {
    selectFuseTargetToyEvent.Raise(std::move(toy));
}

void ToyController::SelectMaterialToy(ToyHandle toy, FuseMaterialToy* materialSlot) {
    selectMaterialToyEvent.Raise(std::move(toy), materialSlot);
}

void ToyController::EnoughFuseMaterial() {
    enoughFuseMaterialEvent.Raise();
}

void ToyController::SelectFuseAllRarity(ItemRarity rarity, bool toSelect) {
    selectFuseAllToyEvent.Raise(rarity, toSelect);
}
