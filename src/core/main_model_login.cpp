#include <algorithm>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_controller.h"
#include "castle/research/research_controller.h"
#include "castle/treasures/treasure_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/save/value_text.h"
#include "engine/base/restart.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "equipment/items/gear_config.h"
#include "events/diary/event_diary_controller.h"
#include "events/event_shop/event_shop_controller.h"
#include "events/login/event_login_controller.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_controller.h"
#include "platform/platform.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/daily/daily_quest_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_model.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/login7days/login7days_controller.h"
#include "rewards/lucky_spin/lucky_spin_controller.h"
#include "rewards/mailbox/mailbox_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "store/iap_manager.h"

namespace {

constexpr const char* LOGIN_DATE_PATTERN = "MM/dd/yyyy";
constexpr float PORTRAIT_ASPECT = 0.5625f;
constexpr int FIRST_AD_SUMMON_AMOUNT = 11;

template <class Key, class Value>
void AddMissingEntries(Saved<OrderedMap<Key, Value>>& table, const Value& value = {}) {
    table.Edit([&](auto& entries) {
        for (Key key : ValuesOf<Key>()) entries.try_emplace(key, value);
    });
}

template <class Value>
void ZeroEntries(Saved<MainModel::BySummonType<Value>>& table) {
    table.Edit([](auto& entries) {
        for (auto& entry : entries) entry.second = 0;
    });
}

// The debug panel's next day empties the date on purpose, until the next check.
bool loginDateCleared = false;
const OnRestart forgetClearedDate{[] { loginDateCleared = false; }};

DateTime LastLoginDay() {
    // Emptied by the next-day command, the date is the earliest there is, so that a day, a week and a month are new.
    if (loginDateCleared && MainModel::lastTimePlayStr().empty()) return {};
    // A missing or unreadable date counts as the day of the last play, so that damage to it renews no day a second
    // time, nor lets a clock set back behind that day pass for today; with no last play either, it is the earliest
    // there is.
    return DateTime::Parse(MainModel::lastTimePlayStr(), LOGIN_DATE_PATTERN)
        .value_or(DateTime::FromTicks(MainModel::tickLastPlaying()));
}

// Always in this order.
void RenewDay() {
    ZeroEntries(MainModel::summonWithAdCount);
    ZeroEntries(MainModel::summonWithAdRemainTime);
    MainModel::dailyGemClaimed.Set(false);
    ModeController::RenewAllModeTickets();
    DailyQuestController::RenewAllDailyQuest();
    LuckySpinController::RenewLuckySpin();
    IAPManager::RenewDailyProduct();
    ResearchController::ResetResearchSkipWithAd();
    MainModel::RenewDailyAdIAPSuggestion();
    Login7DaysController::RenewLogin7Days();
    AlchemyController::RenewAlchemy();
    EventLoginController::RenewLoginDay();
    GameController::RenewDailyFreeTalisman();
    BattlePassBridge::RenewQuestDailyBattlePass();
    MailBoxController::RenewAllMailDaily();
    VipSweepModel::RenewDailyBonuses();
    AstrologyModel::RenewDailyObserver();
    CastleController::ResetCardWatchAdToday();
    AngryGiantModel::RenewDailyLeagues();
    DiamondMembershipController::RenewDaily();
    EventShopController::RenewDaily();
}

}  // namespace

// No flag tells that the configuration is loaded: nothing asks, the boot's own waits stand for it.
void MainModel::LoadConfig() {
    aspect = Camera::aspect() / PORTRAIT_ASPECT;
}

// The login days are the calendar's, by the raw clock; the stored day never goes back, so a clock set back renews none.
bool MainModel::IsLoginDateToday() {
    return lastTimePlayStr() == Clock::Now().Format(LOGIN_DATE_PATTERN);
}

bool MainModel::IsClockBehindLastLogin() {
    return Clock::Now().date() < LastLoginDay().date();
}

bool MainModel::IsClockPastLastLogin() {
    const std::optional<DateTime> last = DateTime::Parse(lastTimePlayStr(), LOGIN_DATE_PATTERN);
    return last && Clock::Now().date() > last->date();
}

void MainModel::CheckLogin() {
    const DateTime now = Clock::Now();
    const DateTime last = LastLoginDay();

    // Only a day later than the last one renews: a clock set back renews nothing and keeps the stored day, so that
    // setting it right again does not renew that day a second time.
    loginNewDay = now.date() > last.date();
    const bool newYear = loginNewDay && last.year() != now.year();
    loginNewWeek = loginNewDay && (newYear || GameUtils::GetWeekOfYear(last) != GameUtils::GetWeekOfYear(now));
    loginNewMonth = loginNewDay && (newYear || last.month() != now.month());
    if (now.date() >= last.date()) lastTimePlayStr.Set(now.Format(LOGIN_DATE_PATTERN));
    loginDateCleared = false;
}

void MainModel::UpdateDailyLogin() {
    CheckLogin();
    if (loginNewDay) RenewDay();
    if (loginNewWeek) {
        IAPManager::RenewWeeklyProduct();
        BattlePassBridge::RenewQuestWeeklyBattlePass();
    }
    if (loginNewMonth) IAPManager::RenewMonthlyProduct();
    // One more login day toward the pass's weekly login quest, after its renewals.
    if (loginNewDay) ModuleBridge::ApplyCollectionQuestBattlePass(QuestBattlePassType::WeeklyLogin, 1);
}

void MainModel::RenewDailyAdIAPSuggestion() {
    dailyCardAdWatched.Set(0);
    weeklyDrillAdWatched.Set(0);
    dailyBombAdWatched.Set(0);
    weeklyTraitPointAdWatched.Set(0);
}

void MainModel::CheatNextDay() {
    lastTimePlayStr.Set("");
    // Marked as emptied on purpose: an empty date otherwise reads as the last play's day, and the next check would
    // count no new day at all.
    loginDateCleared = true;
}

void MainModel::LoadUserInfo() {
    // This run's stamps go on from the last play's, so that a game started with the clock set back counts the time
    // since that play once, when the clock is right again, and not the hour it was set back as well. The moment of
    // the last save on this device was taken when the save was opened; a last play pulled from the cloud is only
    // known now.
    Clock::Reached(DateTime::FromTicks(tickLastPlaying()));
    InitEmptyData();
    ValidateDataBonusStats();
    if (loginNewDay) EventDiaryController::UpdateDaysPassed();
    TreasureModel::Modify();
    RelicModel::Modify();
    MagicItemModel::ReloadEffectData();
}

void MainModel::InitEmptyData() {
    // A damaged stage below the first starts on the first: the fight's title would read it as "1--6", and the stages
    // won would count up through numbers that name no stage.
    if (currentStage() < 0) currentStage.Set(0);
    // Damaged balances below nothing start at nothing, as every change would hold them: the top bar would show them.
    for (Saved<double>* balance : {&totalCoin, &totalGem}) {
        if (!((*balance)() >= 0)) balance->Set(0);
    }
    totalStats = {};
    for (PlayerStats stat : ValuesOf<PlayerStats>()) {
        // A damaged stat level below nothing starts at nothing: its row would show "Lv -6".
        int& level = mainCharacterStatsLevel.InMemory().try_emplace(stat, 0).first->second;
        level = std::max(level, 0);
        bonusMainStats.InMemory().try_emplace(stat, 0);
        UpdateTotalStats(stat);
        bonusMainStats.Save();
        mainCharacterStatsLevel.Save();
    }

    AddMissingEntries(currentGears);
    for (SummonType type : ValuesOf<SummonType>()) {
        summonLevel.InMemory().try_emplace(type, 0);
        summonAmount.InMemory().try_emplace(type, 0);
        summonWithAdAmount.InMemory().try_emplace(type, FIRST_AD_SUMMON_AMOUNT);
        summonWithAdCount.InMemory().try_emplace(type, 0);
        summonWithAdStartTime.InMemory().try_emplace(type, 0);
        summonWithAdRemainTime.InMemory().try_emplace(type, 0);
    }
    summonLevel.Save();
    summonAmount.Save();
    summonWithAdAmount.Save();
    summonWithAdCount.Save();
    summonWithAdStartTime.Save();
    summonWithAdRemainTime.Save();

    const Preferences& preferences = *Platform::Get().preferences;
    isFirstEnemyKilled = preferences.GetInt(DataKey::FIRST_ENEMY_KILLED) == 1;
    isFirstQuestCompleted = preferences.GetInt(DataKey::FIRST_QUEST_COMPLETED) == 1;
    isFirstSkillEquipped = preferences.GetInt(DataKey::FIRST_SKILL_EQUIPPED) == 1;
    isFirstCompanionEquipped = preferences.GetInt(DataKey::FIRST_COMPANION_EQUIPPED) == 1;
}

void MainModel::ValidateDataBonusStats() {
    for (PlayerStats stat : {PlayerStats::HP, PlayerStats::HPRecovery}) allBonusStats(StatsSource::Armor)[stat] = 0;
    for (const Armor* armor : ConfigLoader::instance().gearConfig->GetAllArmors()) {
        if (!IsEquippableItemCollected(armor->itemID)) continue;
        for (PlayerStats stat : armor->impactStats) {
            UpdateBonusStats(StatsSource::Armor, stat, armor->GetOwnedEffect());
            if (armor->itemID == currentArmor()) UpdateBonusStats(StatsSource::Armor, stat, armor->GetEquippedEffect());
        }
    }
}
