#pragma once

#include <algorithm>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "modes/angry_giant/angry_giant_config.h"
#include "modes/angry_giant/angry_giant_shop.h"

// clang-format off
NAMED_ENUM(KeyTitleAngryGiant,
           ConstTimeRemaining = 0, ConstLevel, ConstTinLeague, ConstBronzeLeague, ConstSilverLeague, ConstGoldLeague,
           ConstDiamondLeague, ConstAngryGiantNew, ConstFree);
// clang-format on

// Added to the tier at a season's end.
NAMED_ENUM(LeagueStatus, Down = -1, None = 0, Up = 1);

struct AngryGiantKeyLanguage {
    KeyTitleAngryGiant keyTitle = KeyTitleAngryGiant::ConstTimeRemaining;
    TextKey keyId;

    // The raw localized text of the key; "" when the table has none.
    std::string LocalizedString() const;

    void Read(const DataNode& in);
};

// What one final place earns.
struct AngryGiantTopLeague {
    int rank = 0;
    // Parts.
    int crystal = 0;
    int gem = 0;
    LeagueStatus status = LeagueStatus::None;

    void Read(const DataNode& in);
};

// A rival's schedule for one league day: the seconds that each of its levels takes.
struct DayLeague {
    int day = 0;
    // One entry per level cleared that day: the count of levels written beside them is not read.
    std::vector<int64_t> ticks;

    void Read(const DataNode& in);
};

// A simulated rival.
struct UserLeague {
    std::string userName;
    std::vector<DayLeague> dayLeagues;

    const DayLeague* GetDayLeague(int day) const;

    void Read(const DataNode& in);
};

// The rivals of one tier, the tier being its place in the list (no `angryGiantRank`). What made them (the level
// counts, the time budget, the count to draw from: `minLevel`, `maxLevel`, `maxTimeUpRank`, `totalUser`) is the table
// tools' input in the curves, which also write the rivals, named "Player_" and four digits; the game reads the rivals
// alone. So it has no `ClearUserLeagues` or `CreateNewUserLeagues`, nor the authoring view's `showUserLeague`
// switch, its "{0} - User: {1}" label or the "Player_TEMP" name of a rival not yet made.
struct RankLeague {
    std::vector<UserLeague> userLeagues;

    const UserLeague* GetUser(const std::string& userId) const;
    // Distinct names, in the order drawn.
    std::vector<std::string> GetRandomUser(int total) const;

    void Read(const DataNode& in);
};

// The league around the giant: its rivals, its final rewards and its calendar.
class AngryGiantDataConfig {
public:
    std::vector<AngryGiantKeyLanguage> keyLanguages;
    // The data's `conditionType` and `conditionValue`, kept as one rule, the form every gate of the game shares.
    UnlockRule unlock;
    std::array<RankLeague, AngryGiantConstant::RANK_COUNT> rankLeagues;
    // The final rewards of each tier: a row for each of the ten places.
    std::vector<AngryGiantTopLeague> topTinLeagues;
    std::vector<AngryGiantTopLeague> topBronzeLeagues;
    std::vector<AngryGiantTopLeague> topSilverLeagues;
    std::vector<AngryGiantTopLeague> topGoldLeagues;
    std::vector<AngryGiantTopLeague> topDiamondLeagues;
    // "dd/MM/yyyy": the day from which seasons are counted.
    std::string dateAngryGiant;
    float totalDurationSeasonal = 0;
    // The shop: one slot for the whole season, and the slots drawn each day.
    AngryGiantShopSlot angryGiantSeasonalShop;
    std::vector<AngryGiantShopSlot> angryGiantDailyShops;

    std::vector<AngryGiantTopLeague> GetTopLeague(int rank) const;
    // A saved tier outside the five (a damaged save) takes the nearest: read as it stands, it would end the game at the
    // next enrolment or replay of the league.
    const RankLeague& GetRankLeagues(int rank) const {
        return rankLeagues[static_cast<size_t>(std::clamp(rank, 0, AngryGiantConstant::RANK_COUNT - 1))];
    }
    std::vector<std::string> RenewUserLeaguesByRank(int rank, int total) const {
        return GetRankLeagues(rank).GetRandomUser(total);
    }

    // Rounded to single precision, a few milliseconds short of the table's value. Saved season starts are compared
    // for equality with multiples of it, so it must stay that way.
    TimeSpan seasonLength() const;
    DateTime GetDateStartAngryGiantEvent() const;
    DateTime GetDateStartSeasonal() const;
    DateTime GetDateFinishSeasonal() const { return GetDateStartSeasonal() + seasonLength(); }
    // The seasons that have begun since the one that started at these ticks; -1 for a start that is not before today.
    int GetTotalSeasonal(int64_t oldSeasonalTicks) const;
    std::string GetTitleLanguage(KeyTitleAngryGiant keyTitle, const std::string& defaultTitle) const;
    ShopPair GetItemSeasonalShop() const;
    DailyShop GetItemDailyShop() const;

    void Read(const DataNode& in);

private:
    int64_t SeasonsUntilToday(DateTime from) const;
};
