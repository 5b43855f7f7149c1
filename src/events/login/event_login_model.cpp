#include "events/login/event_login_model.h"

#include <algorithm>
#include <array>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"
#include "services/tracking_manager.h"
#include "store/summon/reward_boxes.h"

namespace {

constexpr std::array BOX_CLAIMS = {3, 7, 10};

// A restart empties the loader's tables and reads the save anew: a season or a pending reward kept past it would
// read a freed table, or show again what the last run paid.
const OnRestart reset{[] {
    EventLoginModel::dataConfig = nullptr;
    EventLoginModel::seasonConfig = nullptr;
    EventLoginModel::IsValidEvent = false;
    EventLoginModel::dateEndEvent = {};
    EventLoginModel::currentDayData.reset();
    EventLoginModel::currentCumulativeRewards.clear();
}};

Reward ResourceLine(ResourceType resource, int amount) {
    return {.resource = resource, .amount = amount, .source = CostCenterItemSource::event_weeklylogin};
}

Reward MagicBoxLine(MIBoxType box, int amount) {
    return {.kind = RewardKind::MagicBox, .amount = amount, .magicBox = box};
}

}  // namespace

// A damaged count past the calendar's 21 days would name no day to pay, or a negative one a day paid again.
int EventLoginModel::loginTimes() {
    return std::clamp(storedLoginTimes(), 0, EventLoginConstant::EVENT_LOGIN_LIMIT_LOGIN_DAYS);
}

void EventLoginModel::UpdateEventIsValid() {
    const std::vector<EventWeeklyLogin>& schedule = RemoteConfig::eventWeeklyLoginConfig.data;
    if (schedule.empty()) return;

    const EventWeeklyLogin* winner = nullptr;
    for (const EventWeeklyLogin& entry : schedule) {
        const std::optional<DateTime> start = DateTime::Parse(entry.date_start, "dd/MM/yyyy");
        if (!start) continue;
        dateEndEvent = start->AddDays(EventLoginConstant::EVENT_LOGIN_SEASON_DAYS);
        // Seasons are dates of the calendar, kept from going back by the stored day's guard below.
        const DateTime now = Clock::Now();
        if (now >= *start && (dateEndEvent - now).totalSeconds() > 0) {
            winner = &entry;
            break;
        }
    }
    // A clock set back before the season's start, or into an earlier season, has not ended it: its claimed days
    // stay, so that setting the clock right again does not pay them a second time. Nor does a clock behind a day
    // already seen start a season on a closed calendar: a clock set far ahead may have closed the very season that it
    // comes back to, whose day 1 is paid.
    const bool otherSeason = !winner || seasonNameCurrent().empty() || seasonNameCurrent() != winner->event_name;
    if (otherSeason && MainModel::IsClockBehindLastLogin()) {
        IsValidEvent = false;
        return;
    }
    if (!winner) return CloseEvent();

    // A season that the calendar's file lacks is not known: the event stays closed.
    seasonConfig = dataConfig->GetSeason(winner->event_name);
    if (!seasonConfig) return CloseEvent();

    IsValidEvent = true;
    if (!seasonNameCurrent().empty() && seasonNameCurrent() != winner->event_name) {
        hintNewEvent.Set(false);
        seasonNameCurrent.Set(winner->event_name);
        storedLoginTimes.Set(0);
        isReadyClaim.Set(true);
        return;
    }
    seasonNameCurrent.Set(winner->event_name);
}

void EventLoginModel::RenewLoginDay() {
    UpdateEventIsValid();
    // One claim a day, never a count: a day not opened is not made up later.
    if (!EventDone() && IsValidEvent) isReadyClaim.Set(true);
}

bool EventLoginModel::ClaimRewardLoginDay() {
    // Only a ready claim counts: a second call on the same day would count, and pay, the next day as well. Nor does
    // one without a season, which has no day to pay, or past the 21st day, whose count reads as 21 and would pay it
    // again.
    if (!isReadyClaim() || !seasonConfig || EventDone()) return false;
    storedLoginTimes.Set(loginTimes() + 1);
    isReadyClaim.Set(false);

    // Everything is credited with the claim, in the same frame's save: gems or gold left for the OK would be lost to
    // a quit before it, the day being claimed already. The gems and the gold go in quietly, and the top counters hold
    // their number until the OK counts them up as their icons fly (unless a kill's coins land meanwhile, and count the
    // gold up with them); a restart before the OK shows them counted.
    // The day and the box wait for the OK from here too, not from the stamps' end: a week turned during a stamp stops
    // it, and the OK would then count up and fly nothing of what the claim paid. A summon box's day waits for no OK.
    const int claimed = loginTimes();
    const EventLoginDayData& day = GetDay(claimed);
    if (!SummonBoxOf(day.rewardType)) currentDayData = day;
    GetReward(day.rewardType, day.rewardAmount);
    const int box = BoxIndexOfClaim(claimed);
    // Only the claims that reach a box have one; a season holds its three.
    if (box >= 0) {
        currentCumulativeRewards = seasonConfig->cumulativeRewards[box].listRewards;
        for (const CumulativeRewardData& reward : currentCumulativeRewards) {
            GetReward(reward.rewardType, reward.rewardAmount);
        }
    }
    return true;
}

void EventLoginModel::CloseEvent() {
    IsValidEvent = false;
    storedLoginTimes.Set(0);
    isReadyClaim.Set(true);
    seasonNameCurrent.Set("");
    hintNewEvent.Set(false);
}

double EventLoginModel::SecondsLeft() {
    // To a season's end on the calendar, not to a stamp of the game's; never more than a season's length, which a
    // clock set back before the season began would otherwise show.
    return std::min((dateEndEvent - Clock::Now()).totalSeconds(),
                    TimeSpan::FromDays(EventLoginConstant::EVENT_LOGIN_SEASON_DAYS).totalSeconds());
}

bool EventLoginModel::ShowHintNewEvent() {
    return eventStatus() == EventStatus::UnLocked && !hintNewEvent() && IsValidEvent;
}

void EventLoginModel::DoneShowHintNewEvent() {
    if (!hintNewEvent()) hintNewEvent.Set(true);
}

const EventLoginDayData& EventLoginModel::GetDay(int claimNumber) {
    const int week = (claimNumber - 1) / EventLoginDataConfig::DAYS_PER_WEEK;
    const int day = (claimNumber - 1) % EventLoginDataConfig::DAYS_PER_WEEK;
    // The loader holds every season to three weeks of seven days.
    return seasonConfig->weekDatas[week].dayDatas[day];
}

int EventLoginModel::BoxIndexOfClaim(int claimNumber) {
    const auto found = std::ranges::find(BOX_CLAIMS, claimNumber);
    return found == BOX_CLAIMS.end() ? -1 : static_cast<int>(found - BOX_CLAIMS.begin());
}

const EventLoginReward* EventLoginModel::GetRewardDataWithType(EventLoginRewardType type) {
    const auto found = std::ranges::find(dataConfig->loginRewards, type, &EventLoginReward::rewardType);
    return found == dataConfig->loginRewards.end() ? nullptr : &*found;
}

std::vector<Reward> EventLoginModel::RewardsOf(EventLoginRewardType type, int amount) {
    using T = EventLoginRewardType;
    switch (type) {
        case T::Gem: return {ResourceLine(ResourceType::Gem, amount)};
        case T::Pickaxe: return {ResourceLine(ResourceType::CardPickaxeTicket, amount)};
        case T::Drill: return {ResourceLine(ResourceType::CardDrillTicket, amount)};
        case T::Bomb: return {ResourceLine(ResourceType::CardBombTicket, amount)};
        case T::Fork: return {ResourceLine(ResourceType::Fork, amount)};
        case T::EXPShard: return {ResourceLine(ResourceType::EXPShard, amount)};
        case T::Tear: return {ResourceLine(ResourceType::Tear, amount)};
        case T::BossRushTicket: return {ResourceLine(ResourceType::BossRushTicket, amount)};
        case T::GoldRushTicket: return {ResourceLine(ResourceType::GoldRushTicket, amount)};
        case T::VillageRaidTicket: return {ResourceLine(ResourceType::VillageRaidTicket, amount)};
        case T::DwarvenKingTicket: return {ResourceLine(ResourceType::DwarvenKingTicket, amount)};
        case T::LegionTicket: return {ResourceLine(ResourceType::LegionTicket, amount)};
        case T::Dungeon5Tickets:
            return {ResourceLine(ResourceType::BossRushTicket, amount),
                    ResourceLine(ResourceType::GoldRushTicket, amount),
                    ResourceLine(ResourceType::VillageRaidTicket, amount),
                    ResourceLine(ResourceType::DwarvenKingTicket, amount),
                    ResourceLine(ResourceType::LegionTicket, amount)};
        case T::Dungeon4Tickets:
            return {ResourceLine(ResourceType::BossRushTicket, amount),
                    ResourceLine(ResourceType::GoldRushTicket, amount),
                    ResourceLine(ResourceType::VillageRaidTicket, amount),
                    ResourceLine(ResourceType::DwarvenKingTicket, amount)};
        case T::SlimeStone: return {ResourceLine(ResourceType::SlimeStone, amount)};
        case T::HeartGem: return {ResourceLine(ResourceType::HeartGem, amount)};
        case T::Clockwork: return {ResourceLine(ResourceType::Clockwork, amount)};
        case T::IdleGold: return {ResourceLine(ResourceType::IdleGold, amount)};
        case T::CrystalBall: return {ResourceLine(ResourceType::CrystalBall, amount)};
        case T::LowMagicBox: return {MagicBoxLine(MIBoxType::Low, amount)};
        case T::AdvancedMagicBox: return {MagicBoxLine(MIBoxType::Advanced, amount)};
        case T::EpicMagicBox: return {MagicBoxLine(MIBoxType::Epic, amount)};
        case T::LegendaryMagicBox: return {MagicBoxLine(MIBoxType::Legendary, amount)};
        case T::None:
        case T::SummonBox:
        case T::LargeSummonBox:
        case T::MegaSummonBox:
        case T::Hero:
        case T::MagicBox: break;
    }
    return {};
}

std::optional<BoxSummonType> EventLoginModel::SummonBoxOf(EventLoginRewardType type) {
    switch (type) {
        case EventLoginRewardType::SummonBox: return BoxSummonType::SummonBox;
        case EventLoginRewardType::LargeSummonBox: return BoxSummonType::LargeSummonBox;
        case EventLoginRewardType::MegaSummonBox: return BoxSummonType::MegaSummonBox;
        default: return std::nullopt;
    }
}

void EventLoginModel::GetReward(EventLoginRewardType type, int amount) {
    // A box waits in the save until its reveal draws it; the day cell opens the reveal when its stamp lands. Opened
    // with the claim, a quit before the stamp would lose a box that the day already counts as paid.
    if (const std::optional<BoxSummonType> box = SummonBoxOf(type)) return RewardBoxes::Queue(*box);
    // The gold goes in quietly with the claim and is reported with it, as the gems below: left for the OK, a quit
    // before it would lose what the claimed day paid.
    if (type == EventLoginRewardType::IdleGold) {
        const double coins = IdleGoldCoins(amount);
        MainModel::UpdateTotalCoin(coins);
        TrackingManager::ResourceSourceCostCenterV2("coin", coins, CostCenterItemSource::event_weeklylogin);
        return RewardGrant::SaveWithThisFrame();
    }
    // Nothing flies from here: the popup's OK flies the icons of what was paid and counts the gems and the gold up on
    // their counters. Their income is reported here with the credit, so that a quit before the OK leaves none unsaid.
    RewardGrant::Pay(RewardsOf(type, amount),
                     {.gemSource = CostCenterItemSource::event_weeklylogin, .quietBalances = true, .showItems = false});
}

double EventLoginModel::IdleGoldCoins(int hours) {
    return RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage()) * hours * 60 *
           (MainModel::totalStats[PlayerStats::AbsenceReward] / 100 + 1);
}

DescriptionType EventLoginModel::DescriptionOf(EventLoginRewardType type) {
    using T = EventLoginRewardType;
    using D = DescriptionType;
    switch (type) {
        case T::Gem: return D::Gem;
        case T::Pickaxe: return D::CardPickaxeTicket;
        case T::Drill: return D::CardDrillTicket;
        case T::Bomb: return D::CardBombTicket;
        case T::Fork: return D::Fork;
        case T::EXPShard: return D::EXPShard;
        case T::Tear: return D::Tear;
        case T::BossRushTicket: return D::BossRushTicket;
        case T::GoldRushTicket: return D::GoldRushTicket;
        case T::VillageRaidTicket: return D::VillageRaidTicket;
        case T::DwarvenKingTicket: return D::DwarvenKingTicket;
        case T::LegionTicket: return D::LegionTicket;
        case T::Dungeon5Tickets: return D::BGVDLTicket;
        case T::SummonBox: return D::SummonBox;
        case T::LargeSummonBox: return D::LargeSummonBox;
        case T::MegaSummonBox: return D::MegaSummonBox;
        case T::SlimeStone: return D::SlimeStone;
        case T::HeartGem: return D::HeartGem;
        case T::Clockwork: return D::Clockwork;
        case T::IdleGold: return D::IdleGold;
        case T::CrystalBall: return D::CrystalBall;
        case T::LowMagicBox: return D::LowMagicBox;
        case T::AdvancedMagicBox: return D::AdvancedMagicBox;
        case T::EpicMagicBox: return D::EpicMagicBox;
        case T::LegendaryMagicBox: return D::LegendaryMagicBox;
        case T::None:
        case T::Hero:
        case T::MagicBox:
        case T::Dungeon4Tickets: break;
    }
    return D::None;
}

void EventLoginModel::ShowRewardDescription(EventLoginRewardType type, Vec2 worldPosition) {
    const DescriptionType description = DescriptionOf(type);
    if (description != DescriptionType::None) GameController::ShowDescription(description, worldPosition);
}
