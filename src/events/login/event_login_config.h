#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

// What a day of the calendar or a line of a box pays. Hero and MagicBox pay nothing here, so no calendar uses them.
NAMED_ENUM(EventLoginRewardType, None = 0, Gem, Pickaxe, Drill, Bomb, Fork, EXPShard, Tear, BossRushTicket,
           GoldRushTicket, VillageRaidTicket, DwarvenKingTicket, LegionTicket, Dungeon5Tickets, SummonBox,
           LargeSummonBox, MegaSummonBox, Hero, SlimeStone, MagicBox, Dungeon4Tickets, HeartGem, Clockwork, IdleGold,
           CrystalBall, LowMagicBox, AdvancedMagicBox, EpicMagicBox, LegendaryMagicBox);

// The icon of one kind of reward.
struct EventLoginReward {
    void Read(const DataNode& in);

    std::string name;
    EventLoginRewardType rewardType = EventLoginRewardType::None;
    SpriteName icon;
};

struct EventLoginDayData {
    void Read(const DataNode& in);

    std::string dayName;
    EventLoginRewardType rewardType = EventLoginRewardType::None;
    int rewardAmount = 0;
};

struct CumulativeRewardData {
    void Read(const DataNode& in);

    EventLoginRewardType rewardType = EventLoginRewardType::None;
    int rewardAmount = 0;
};

// A box that the count of claimed days reaches.
struct EventLoginCumulativeReward {
    void Read(const DataNode& in);

    // The claimed-day count from which the box shows as reached.
    int requirementTime = 0;
    std::vector<CumulativeRewardData> listRewards;
};

struct WeeklyLoginConfig {
    void Read(const DataNode& in);

    int weeklyIndex = 0;
    std::vector<EventLoginDayData> dayDatas;
};

// One season of the calendar, found by the name that the schedule gives it. Seasons and their weeks are records
// inside the calendar's one file, not files of their own: nothing looks them up by a file name.
struct EventLoginSeasonConfig {
    void Read(const DataNode& in);

    std::string seasonNameRemoteConfig;
    TextKey localeNameKey;
    SpriteName bgSprite;
    // The picture of the third box.
    SpriteName bgBoxCumulativeRewardSprite;
    std::vector<WeeklyLoginConfig> weekDatas;
    std::vector<EventLoginCumulativeReward> cumulativeRewards;
};

// Data, with no menu entries to create it, its seasons or their weeks with ("Tinkerfall/Event/Event Login Data
// Config", "Tinkerfall/Event/Event Login Season Config", "Tinkerfall/Event/Weekly Login Config").
struct EventLoginDataConfig {
    static constexpr int WEEKS = 3;
    static constexpr int DAYS_PER_WEEK = 7;
    static constexpr int BOXES = 3;

    void Read(const DataNode& in);

    // The first season of that name, or none.
    const EventLoginSeasonConfig* GetSeason(const std::string& name) const;

    std::vector<EventLoginSeasonConfig> seasonConfigs;
    std::vector<EventLoginReward> loginRewards;
};
