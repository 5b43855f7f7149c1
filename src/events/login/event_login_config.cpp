#include "events/login/event_login_config.h"

#include <algorithm>

#include "engine/assets/data_node.h"

namespace {

void ReadPayment(const DataNode& in, EventLoginRewardType& type, int& amount) {
    in.Field("rewardType", type);
    // The calendar has no payment for a hero or a magic box: a day or box of either would show a reward that its claim
    // never pays.
    in["rewardType"].Require(type != EventLoginRewardType::Hero && type != EventLoginRewardType::MagicBox,
                             "pays nothing in the login calendar");
    in.Field("rewardAmount", amount);
    // A negative amount would take from the player what the day shows as paid.
    in["rewardAmount"].Require(type == EventLoginRewardType::None || amount >= 0, "must not be negative");
}

}  // namespace

void EventLoginReward::Read(const DataNode& in) {
    in.Optional("name", name);
    in.Field("rewardType", rewardType);
    in.Field("icon", icon);
}

void EventLoginDayData::Read(const DataNode& in) {
    in.Optional("dayName", dayName);
    ReadPayment(in, rewardType, rewardAmount);
}

void CumulativeRewardData::Read(const DataNode& in) {
    ReadPayment(in, rewardType, rewardAmount);
}

void EventLoginCumulativeReward::Read(const DataNode& in) {
    in.Field("requirementTime", requirementTime);
    // A box may hold no reward: reached, it pays nothing.
    in.Field("listRewards", listRewards);
}

void WeeklyLoginConfig::Read(const DataNode& in) {
    in.Optional("weeklyIndex", weeklyIndex);
    in.Field("dayDatas", dayDatas);
    // A claim names a day of seven: a week with fewer would be read past its end.
    in["dayDatas"].Require(std::ssize(dayDatas) == EventLoginDataConfig::DAYS_PER_WEEK, "a week holds seven days");
}

void EventLoginSeasonConfig::Read(const DataNode& in) {
    in.Field("seasonNameRemoteConfig", seasonNameRemoteConfig);
    in.Field("localeNameKey", localeNameKey);
    in.Field("bgSprite", bgSprite);
    in.Field("bgBoxCumulativeRewardSprite", bgBoxCumulativeRewardSprite);
    in.Field("weekDatas", weekDatas);
    // Claims name a day of three weeks and a box of three: a season with fewer would be read past its end.
    in["weekDatas"].Require(std::ssize(weekDatas) == EventLoginDataConfig::WEEKS, "a season holds three weeks");
    in.Field("cumulativeRewards", cumulativeRewards);
    in["cumulativeRewards"].Require(std::ssize(cumulativeRewards) == EventLoginDataConfig::BOXES,
                                    "a season holds three boxes");
}

void EventLoginDataConfig::Read(const DataNode& in) {
    // With no season no schedule entry finds one, and the event closes as it does for a name the list lacks.
    in.Field("seasonConfigs", seasonConfigs);
    in.Field("loginRewards", loginRewards);
}

const EventLoginSeasonConfig* EventLoginDataConfig::GetSeason(const std::string& name) const {
    const auto found = std::ranges::find(seasonConfigs, name, &EventLoginSeasonConfig::seasonNameRemoteConfig);
    return found == seasonConfigs.end() ? nullptr : &*found;
}
