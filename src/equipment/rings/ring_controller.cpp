/*
 * Passes the ring operations on to RingModel, which holds the state and the rules. Collecting,
 * enhancing, dismantling and equipping also raise an event, after the model has returned, so that
 * listeners read the changed rings. The event tells that the operation was asked for: the model
 * returns early for an id it does not keep, and the event follows all the same.
 */
#include "equipment/rings/ring_controller.h"

#include "equipment/rings/ring_model.h"

void RingController::CreateNewRing(int startRarity, int startLevel) {
    RingModel::CreateNewRing(startRarity, startLevel);
}

bool RingController::IncreaseRingGrade() {
    return RingModel::IncreaseRingGrade();
}

void RingController::AddRingOption(const RingOption& ringOption) {
    RingModel::AddRingOption(ringOption);
}

void RingController::AddRingBattleOption(const RingBattleOption& ringBattleOption) {
    RingModel::AddRingBattleOption(ringBattleOption);
}

void RingController::CollectRing(RingData& ringData) {
    RingModel::CollectRing(ringData);
    collectRingEvent.Raise();
}

void RingController::ClearCurrentRing() {
    RingModel::ClearRing();
}

void RingController::EnhanceRing(std::string ringDataID, int cost) {
    RingModel::EnhanceRing(ringDataID, cost);
    enhanceRingEvent.Raise(ringDataID);
}

void RingController::DismantleRing(std::string ringDataID) {
    RingModel::DismantleRing(ringDataID);
    dismantleRingEvent.Raise(ringDataID);
}

void RingController::EquipRing(std::string ringDataID, bool toEquip) {
    // Set before the model's change, so that listeners of equipRingEvent already find it true;
    // taking a ring off counts as well.
    if (!RingModel::ringNoticeStatus()) RingModel::ringNoticeStatus.Set(true);
    if (toEquip) {
        RingModel::EquipRing(ringDataID);
    } else {
        RingModel::UnequipRing(ringDataID);
    }
    equipRingEvent.Raise(ringDataID, toEquip);
}
