#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

NAMED_ENUM(LoginDays, Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7);
NAMED_ENUM(LoginReward, Weapon = 0, Gem, Hero);

// One day of the seven-day login track.
struct Login7DaysData {
    void Read(const DataNode& in);
    // The description in the player's language, or the table's own text when it has none.
    std::string LocalizedDescriptionString() const;

    LoginDays loginDay = LoginDays::Day1;
    LoginReward reward = LoginReward::Gem;
    TextKey languageId;
    std::string weaponId;
    std::string heroId;
    int rewardAmount = 0;
    std::string description;
};

// Entry i is day i + 1; the last is day 7.
struct Login7DaysConfig {
    void Read(const DataNode& in);

    std::vector<Login7DaysData> login7DaysDatas;
};
