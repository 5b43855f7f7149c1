#include "rewards/login7days/login7days_config.h"

#include "core/game_utils.h"
#include "engine/assets/data_node.h"

void Login7DaysData::Read(const DataNode& in) {
    in.Field("loginDay", loginDay);
    in.Field("reward", reward);
    in.Optional("languageId", languageId);
    in.Optional("weaponId", weaponId);
    in.Optional("heroId", heroId);
    in.Optional("rewardAmount", rewardAmount);
    in.Optional("description", description);
    // A weapon day without a weapon could not be paid: its claim would move the track on and give nothing.
    in.Require(reward != LoginReward::Weapon || !weaponId.empty(), "names the weapon of a weapon day");
    // A negative amount would take gems or copies away on the day it gives.
    in.Require(rewardAmount >= 0, "needs a rewardAmount of 0 or more");
}

std::string Login7DaysData::LocalizedDescriptionString() const {
    const std::string text = GameUtils::GetLocalizedValueByKey(languageId);
    return text.empty() ? description : text;
}

void Login7DaysConfig::Read(const DataNode& in) {
    in.Field("login7DaysDatas", login7DaysDatas);
    // The panel reads one entry per day, so a shorter table would be read past its end and crash it, and the claim of a
    // day it lacks would move the track on and pay nothing.
    in["login7DaysDatas"].Require(login7DaysDatas.size() == 7, "holds the seven days");
    // A seventh day without a hero would be claimed and give nothing.
    in["login7DaysDatas"].Require(!login7DaysDatas.back().heroId.empty(), "names the hero of day 7");
}
