#include "heroes/traits/trait_controller.h"

#include "heroes/traits/trait_model.h"

namespace {

const TraitConfigByStats* RecordOf(const Trait& trait) {
    return TraitModel::config->GetTraitConfigByType(static_cast<TraitType>(trait.type));
}

}  // namespace

// A trait's bonus and the set levels are booked and saved the moment a slot takes it, in a manual flip and in every
// cycle of automatic rolling alike, rather than halfway through the flip or when automatic rolling ends: a kill at any
// instant then finds the booked bonuses equal to the saved slots, and stopping a run has nothing left to book.
bool TraitController::BookTrait(int slotIndex, Trait trait) {
    const Trait replaced = TraitModel::currentTraits().at(slotIndex);
    // The same trait again, as when a flip ends on the trait that its roll placed, would take off and put back the
    // same bonus in one frame: the attack banner would read that as no change and take away the gain that the roll
    // had just shown.
    if (replaced == trait) return false;
    if (const TraitConfigByStats* record = RecordOf(replaced)) record->Remove(replaced.rarity);
    if (const TraitConfigByStats* record = RecordOf(trait)) record->Equip(trait.rarity);
    TraitModel::UpdateCurrentTrait(slotIndex, trait);
    TraitModel::currentTraits.Save();
    return true;
}

// As a flip starts the set levels are recounted and booked at once, but the badges hear of it only when the flip
// ends: told now, they would show the new level while the card still shows the old trait.
void TraitController::PlaceTrait(int slotIndex, Trait trait) {
    if (BookTrait(slotIndex, trait)) RecountTraitSetLevels();
}

void TraitController::UpdateCurrentTrait(int slotIndex, Trait trait, bool isAuto) {
    BookTrait(slotIndex, trait);
    updateCurrentTraitEvent.Raise(slotIndex, isAuto);
    UpdateAllTraitSetLevels();
}

void TraitController::UpdateAllTraitSetLevels() {
    RecountTraitSetLevels();
    updateTraitSetLevelEvent.Raise();
}

void TraitController::RecountTraitSetLevels() {
    const auto levelsBefore = TraitModel::traitSetLevels();
    TraitModel::UpdateAllTraitSetLevels();
    for (const TraitSetConfig& set : TraitModel::config->traitSetConfigs) {
        const int before = levelsBefore.at(set.traitSet);
        const int now = TraitModel::traitSetLevels().at(set.traitSet);
        if (now == before) continue;
        set.Activate(before, false);
        set.Activate(now, true);
    }
    TraitModel::traitSetLevels.Save();
}

void TraitController::ActivateTraitLock(int slotIndex, bool toLock) {
    if (TraitModel::IsTraitLocked(slotIndex) == toLock) return;
    TraitModel::ActivateTraitLock(slotIndex, toLock);
    activateTraitLockEvent.Raise(slotIndex);
}

void TraitController::ClaimRareTrait(bool startClaim) {
    claimRareTraitEvent.Raise(startClaim);
}

void TraitController::ActivateTraitTabCloseable(bool canClose) {
    TraitModel::changingTrait = !canClose;
    changeTraitEvent.Raise(canClose);
}
