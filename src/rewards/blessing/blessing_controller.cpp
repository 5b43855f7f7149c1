/*
 * Changes BlessingModel first and raises the matching event after, so a listener that reads the
 * model finds the new state. AutoBlessing starts idle blessings through UpdateBlessingAd, so they
 * count and notify as watched ones do.
 */
#include "rewards/blessing/blessing_controller.h"

#include "core/game_controller.h"
#include "events/diary/event_diary_controller.h"
#include "rewards/blessing/blessing_model.h"

namespace {

void BookVIP(int level, float sign) {
    GameController::UpdateBonusStats(StatsSource::Blessing, PlayerStats::ATK,
                                     sign * BlessingModel::GetVIPAttackByLevel(level));
    GameController::UpdateBonusStats(StatsSource::Blessing, PlayerStats::HP,
                                     sign * BlessingModel::GetVIPHPByLevel(level));
}

}  // namespace

void BlessingController::UpdateBlessingTimer(int type, int delta) {
    BlessingModel::UpdateBlessingTimer(type, delta);
    updateBlessingTimerEvent.Raise(type, delta);
}

void BlessingController::UpdateBlessingAd(int type, int delta) {
    // This count also sets the level, two to a level: 5 gives level 2.
    BlessingModel::UpdateAdCounter(type, delta);
    updateBlessingAdEvent.Raise(type);
    if (BlessingModel::autoBlessing()) GameController::RewardedAdWatched();
}

void BlessingController::ClaimFreeBlessing(int type) {
    if (BlessingModel::IsFreeClaimed(static_cast<BlessingType>(type))) return;
    BlessingModel::ClaimFreeBlessing(type);
    claimFreeBlessingEvent.Raise(type);
}

void BlessingController::LevelUpVIP() {
    const int level = BlessingModel::vipLevel();
    if (level >= BlessingConstant::MAX_VIP_LEVEL) return;
    // Each row holds the whole bonus of its level, so the old one is taken out before the next is
    // added: from 10 to 15 the gain is 5, not 15.
    BookVIP(level, -1);
    BlessingModel::LevelUpVIP();
    BookVIP(level + 1, 1);
    levelUpVIPEvent.Raise();
}

void BlessingController::AutoBlessing() {
    // Comes before the loop because UpdateBlessingAd tests autoBlessing() for each blessing it
    // starts.
    BlessingModel::ActiveAutoBlessing();
    for (BlessingType type : ValuesOf<BlessingType>()) {
        if (BlessingModel::BlessingActivating(type)) continue;
        UpdateBlessingAd(static_cast<int>(type), 1);
        EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::RecieveBlessing, 1);
    }
    activeAutoBlessingEvent.Raise();
}
