#include "core/main_model.h"

#include <algorithm>
#include <limits>

#include "castle/cards/castle_model.h"
#include "core/config_loader.h"
#include "core/finite_sum.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/save/save_service.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "platform/platform.h"
#include "services/remote_config.h"

namespace {

void ResetRunValues() {
    using M = MainModel;
    M::totalStats = {};
    M::battleSpeed = GameConstant::DEFAULT_BATTLE_SPEED;
    M::battleVolume = GameConstant::BATTLE_VOLUME_DEFAULT;
    M::currentPlayMode = PlayMode::Normal;
    M::loginNewDay = M::loginNewWeek = M::loginNewMonth = false;
    M::hasFirstZonePopupDisplayed = M::hasSecondZonePopupDisplayed = false;
    M::hasCustomZonePopupDisplayed = M::hasIAPSuggestionDisplayed = false;
    M::currentBossRushDifficulty = M::currentGoldRushDifficulty = M::currentVillageRaidDifficulty = -1;
    M::currentLegionDifficulty = M::currentSecretUndeadRoomDifficulty = -1;
    M::timesDiedInModeNormal = 0;
    M::isFirstEnemyKilled = M::isFirstQuestCompleted = M::isFirstSkillEquipped = M::isFirstCompanionEquipped = false;
    M::flyingChestData = {};
    M::aspect = 0;
    M::canActiveCheat = M::canSaveCoinAndStatsLevel = false;
}

// A run started again in this process begins from the values of a first use, as a fresh start would: the last run's
// popups would otherwise stay counted open and hold back every popup that waits for a clear screen.
const OnRestart reset{ResetRunValues};

// The sum is written, then the stored sum is clamped and written again.
void AddToBalance(Saved<double>& balance, double value) {
    balance.Set(FiniteSum(balance(), value));
    balance.Set(std::clamp(balance(), 0.0, std::numeric_limits<double>::max()));
}

template <class T>
void SetEntry(Saved<MainModel::BySummonType<T>>& table, SummonType type, T value) {
    table.Edit([&](auto& entries) { entries[type] = value; });
}

}  // namespace

void MainModel::UpdateTotalCoin(double value) {
    AddToBalance(totalCoin, value);
}

void MainModel::UpdateTotalGem(double value) {
    AddToBalance(totalGem, value);
}

void MainModel::UpdateResource(ResourceType resourceIndex, double value) {
    totalResources.Edit([&](auto& held) { held[resourceIndex] = FiniteSum(held.Get(resourceIndex), value); });
}

double MainModel::GetResource(ResourceType resourceIndex) {
    switch (resourceIndex) {
        case ResourceType::CardBombTicket: return CastleModel::cardTickets().Get(FlipCardMode::Bomb);
        case ResourceType::CardPickaxeTicket: return CastleModel::cardTickets().Get(FlipCardMode::Pickaxe);
        case ResourceType::CardDrillTicket: return CastleModel::cardTickets().Get(FlipCardMode::Drill);
        case ResourceType::Coin: return totalCoin();
        case ResourceType::Gem: return totalGem();
        default: return totalResources().Get(resourceIndex);
    }
}

// The summon counters take the type as its `SummonType` rather than a bare int: the tables are keyed by it, and an int
// outside the five types would name a row that no summon reads yet would be saved with the rest.
void MainModel::UpdateSummonLevel(SummonType summonType, int targetLevel) {
    SetEntry(summonLevel, summonType, targetLevel);
}

int MainModel::GetSummonLevel(SummonType summonType) {
    return summonLevel().Get(summonType);
}

void MainModel::CollectSummonItem(SummonType summonType, int value) {
    // Held at the largest int: a saved count at that bound would wrap round to a negative one.
    SetEntry(summonAmount, summonType, SaturatingAdd(summonAmount().Get(summonType), value));
}

int MainModel::GetSummonItemAmount(SummonType summonType) {
    return summonAmount().Get(summonType, -1);
}

void MainModel::UpdateSummonWithAdAmount(SummonType summonType, int value) {
    SetEntry(summonWithAdAmount, summonType, value);
}

int MainModel::GetSummonWithAdAmount(SummonType summonType) {
    return summonWithAdAmount().Get(summonType);
}

void MainModel::UpdateSummonWithAdCount(SummonType summonType, int /*value*/) {
    // Held at the largest int: a saved count at that bound would wrap round to a negative one.
    SetEntry(summonWithAdCount, summonType, SaturatingAdd(summonWithAdCount().Get(summonType), 1));
}

void MainModel::UpdateSummonWithAdRemainTime(SummonType summonType, double value) {
    SetSummonWithAdRemainTime(summonType, summonWithAdRemainTime().Get(summonType) + value);
}

void MainModel::SetSummonWithAdRemainTime(SummonType summonType, double value) {
    SetEntry(summonWithAdRemainTime, summonType, std::max(0.0, value));
}

void MainModel::SetSummonWithAdStartTime(SummonType summonType, double value) {
    SetEntry(summonWithAdStartTime, summonType, std::max(0.0, value));
}

void MainModel::ResetRemoveAd() {
    removeAdRemainTime.Set(0);
    removeAdStartTime.Set(0);
}

void MainModel::UpdateCouponCodeReceived(const std::string& code) {
    couponsCodeReceived.Edit([&](auto& codes) { codes.push_back(code); });
}

bool MainModel::IsCouponsCodeReceived(const std::string& code) {
    return std::ranges::count(couponsCodeReceived(), code) > 0;
}

int MainModel::GetLastDayBoughtIAP() {
    // By the clock that stamped the purchase: with the raw one, a purchase made with the clock ahead and the clock set
    // right again would lie days in the future, and the days after it would count from there.
    return (Clock::Latest() - DateTime::FromTicks(tickLastBoughtIAP())).days();
}

MainModel::TimeAway MainModel::GetLastTimePlay() {
    // A run that was killed stamped no last play: the moment of its last save on this device stands in for it, so
    // that its play is not counted as time away.
    const DateTime lastSave = ConfigLoader::instance().cloudSave().lastRunMoment();
    const DateTime left =
        std::max(DateTime::FromTicks(tickLastPlaying()), Clock::IsWithinReach(lastSave) ? lastSave : DateTime());
    // By the clock of the stamps, which a start has told of the last play: a clock set back finds no time away.
    const DateTime now = Clock::Latest();
    return {GameUtils::GetDayOfYear(left) != GameUtils::GetDayOfYear(now), (now - left).totalSeconds()};
}

void MainModel::UpdateLastOpenSuggestLogin() {
    // By the clock that never goes back: a stamp taken with the clock set ahead would, once the clock was right again,
    // hold the offer back until real time caught up with it.
    timeLastOpenSuggetLogin.Set(ToValueText(Clock::Latest().epochSeconds()));
}

double MainModel::GetIdleGoldByTime(PerTime perTime, int value) {
    double rate = RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(currentStage());
    switch (perTime) {
        case PerTime::Seconds: rate /= 60; break;
        case PerTime::Minutes: break;
        case PerTime::Hours: rate *= 60; break;
        case PerTime::Days: rate *= 1440; break;
        default: return 0;
    }
    return rate * value * (totalStats[PlayerStats::AbsenceReward] / 100 + 1);
}

void MainModel::MarkFirstTime(bool& flag, const char* key) {
    flag = true;
    Preferences& preferences = *Platform::Get().preferences;
    preferences.SetInt(key, 1);
    // Written at this frame's end, not whenever the store is next saved: a game killed before then would forget the
    // flag and send the first-time event a second time.
    preferences.Save();
}
