/*
 * Changes the play modes' state through ModeModel, GameController and RingController, and raises
 * an event where listeners have to follow. ModeModel itself raises none, so a change made there
 * directly goes unannounced. State is updated before the event goes out, so a listener that reads
 * the model sees the new values.
 */
#include "modes/core/mode_controller.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "equipment/rings/ring_controller.h"

void ModeController::UpdateModeTicket(PlayMode mode, int value) {
    const ResourceType ticket = ModeModel::GetTicketResource(mode);
    if (value < 0 && MainModel::GetResource(ticket) > 0) {
        GameController::UpdateResource(ticket, value, true);
    } else {
        // Nothing stops the count at 0: a daily count of 0 becomes -1, and CountEntries sums it
        // with the VIP entries, so 3 of those then count as 2.
        ModeModel::UpdateTicket(mode, value);
    }
    updateModeTicketEvent.Raise(mode);
}

void ModeController::SpendEntryWithResult(PlayMode mode) {
    // Only an entry the card left here: a popup opened again, or by no run, would take a key that no run used.
    if (ModeModel::entrySpentWithResult != mode) return;
    // Cleared before spending, since the spend raises an event: a listener that came back here
    // would find nothing left to spend.
    ModeModel::entrySpentWithResult.reset();
    UpdateModeTicket(mode, -1);
}

void ModeController::UpdateModeAdTicket(PlayMode mode, int value) {
    ModeModel::UpdateAdTicket(mode, value);
    updateModeTicketEvent.Raise(mode);
}

void ModeController::UpdateModeLevel(PlayMode mode, int value) {
    ModeModel::UpdateModeLevel(mode, value);
    updateModeLevelEvent.Raise(mode);
}

void ModeController::RenewLegionCharacters(const std::vector<std::string>& heroIds) {
    // Saves the squad held in ModeModel, not heroIds, which lacks the hero who fights first.
    ModeModel::UpdateLegionCharacterSelect();
    renewLegionCharacterEvent.Raise(heroIds);
}

void ModeController::PlayModeHeroLegion(int startLevel) {
    GameController::StartMode(PlayMode::Legion, startLevel);
    GameController::CloseSecondZonePopup(SecondZonePopupType::LegionSelectCharacter, false);
    GameController::OpenSecondZonePopup(SecondZonePopupType::LegionChooseOptionCharacter, false);
    GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
    // The flag is false until the first entry, so later runs skip both the save and the event.
    if (!ModeModel::showNoticeLegion()) {
        ModeModel::UpdateLegionNotice();
        UpdateModeNotice(PlayMode::Legion, false);
    }
}

// A ring option stays on record afterwards, because the next offer replays it.
void ModeController::UpdateChooseOptionRing() {
    // A reference, so that the reset below clears the model's own option and not a copy. With
    // nothing pending, neither branch runs.
    LegionOption& pending = ModeModel::currentChooseOptionLegion;
    if (const auto* ringOption = std::get_if<RingOption>(&pending)) {
        RingController::AddRingOption(*ringOption);
    } else if (const auto* battleOption = std::get_if<RingBattleOption>(&pending)) {
        RingController::AddRingBattleOption(*battleOption);
        // Has to follow the add: battleOption points into pending, and this assignment destroys
        // what it points to.
        pending = {};
    }
}

void ModeController::UpdateChestEarring(Vec2 startPosition, EarringChestType chest, int amount) {
    // The model keeps the running total while the event carries only this gain: 3 and then 2 leave
    // 5 stored, and the second event says 2.
    ModeModel::currentSecretUndeadRoomReward[chest] += amount;
    updateChestEarringEvent.Raise(startPosition, chest, amount);
}
