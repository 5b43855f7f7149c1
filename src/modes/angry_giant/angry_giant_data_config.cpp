#include "modes/angry_giant/angry_giant_data_config.h"

#include "core/game_utils.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"

void AngryGiantKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitle", keyTitle);
    in.Field("keyId", keyId);
}

std::string AngryGiantKeyLanguage::LocalizedString() const {
    return GameUtils::GetLocalizedValueByKey(keyId);
}

void AngryGiantTopLeague::Read(const DataNode& in) {
    in.Field("rank", rank);
    in.Field("crystal", crystal);
    in.Field("gem", gem);
    in.Field("status", status);
}

void DayLeague::Read(const DataNode& in) {
    in.Field("day", day);
    in.Field("ticks", ticks);
}

const DayLeague* UserLeague::GetDayLeague(int day) const {
    return FindBy(dayLeagues, &DayLeague::day, day);
}

void UserLeague::Read(const DataNode& in) {
    in.Field("userName", userName);
    in.Field("dayLeagues", dayLeagues);
    // The saved standings name each rival: an empty name is found by no look-up, "You" would be taken for the player,
    // and a name holding ; or : would be read back split into other entries.
    in["userName"].Require(!userName.empty() && userName != AngryGiantConstant::NAME_PLAYER_IN_LEAGUES &&
                               userName.find_first_of(";:") == std::string::npos,
                           "cannot be told apart in the saved standings");
}

const UserLeague* RankLeague::GetUser(const std::string& userId) const {
    return FindBy(userLeagues, &UserLeague::userName, userId);
}

// The pools are made as large as the range a draw picks from, so every rival of the list may be drawn. A draw asks
// for no more names than the pool holds: it would never end.
std::vector<std::string> RankLeague::GetRandomUser(int total) const {
    std::vector<std::string> names;
    while (std::ssize(names) < std::min<ptrdiff_t>(total, std::ssize(userLeagues))) {
        const std::string& name = Random::Pick(userLeagues).userName;
        if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
    return names;
}

void RankLeague::Read(const DataNode& in) {
    const DataNode rivals = in.Linked()["userLeagues"];
    rivals.To(userLeagues);
    // A league holds nine rivals, drawn until that many different names are found: fewer would leave places empty,
    // and a name listed twice could keep the draw from ever ending.
    rivals.Require(std::ssize(userLeagues) >= AngryGiantConstant::LIMIT_USER_LEAGUES, "needs at least 9 rivals");
    rivals.Require(AllDistinct(userLeagues, &UserLeague::userName), "names a rival twice");
}

std::vector<AngryGiantTopLeague> AngryGiantDataConfig::GetTopLeague(int rank) const {
    switch (rank) {
        case 0: return topTinLeagues;
        case 1: return topBronzeLeagues;
        case 2: return topSilverLeagues;
        case 3: return topGoldLeagues;
        case 4: return topDiamondLeagues;
        default: return {};
    }
}

std::string AngryGiantDataConfig::GetTitleLanguage(KeyTitleAngryGiant keyTitle, const std::string& defaultTitle) const {
    const AngryGiantKeyLanguage* row = FindBy(keyLanguages, &AngryGiantKeyLanguage::keyTitle, keyTitle);
    if (!row) return defaultTitle;
    const std::string text = row->LocalizedString();
    return text.empty() ? defaultTitle : text;
}

TimeSpan AngryGiantDataConfig::seasonLength() const {
    return {static_cast<int64_t>(totalDurationSeasonal * static_cast<float>(TimeSpan::TICKS_PER_SECOND))};
}

DateTime AngryGiantDataConfig::GetDateStartAngryGiantEvent() const {
    // Seasons follow the calendar, as the daily roll-over does.
    return DateTime::Parse(dateAngryGiant, "dd/MM/yyyy").value_or(Clock::Now().date());
}

// How many season lengths it takes to get from there to the start of today or beyond, stepping while still short of
// it. Counted by a division rather than season by season: a damaged saved start far back, with seasons of a few
// seconds, would take billions of steps and hold the game.
int64_t AngryGiantDataConfig::SeasonsUntilToday(DateTime from) const {
    // Today by the calendar, as the daily roll-over counts it.
    const int64_t gap = (Clock::Now().date() - from).ticks;
    return gap <= 0 ? 0 : (gap - 1) / seasonLength().ticks + 1;
}

DateTime AngryGiantDataConfig::GetDateStartSeasonal() const {
    const DateTime epoch = GetDateStartAngryGiantEvent();
    return epoch + TimeSpan{(SeasonsUntilToday(epoch) - 1) * seasonLength().ticks};
}

int AngryGiantDataConfig::GetTotalSeasonal(int64_t oldSeasonalTicks) const {
    // Held within an int: a damaged saved start far enough back counts more seasons than an int holds, and a count
    // that wrapped below zero would have the missed seasons move the player up a tier instead of down.
    return SaturatingAdd(SeasonsUntilToday(DateTime::FromTicks(oldSeasonalTicks)), -1);
}

void AngryGiantDataConfig::Read(const DataNode& in) {
    in.Optional("keyLanguages", keyLanguages);
    unlock.ReadFields(in, "conditionType", "conditionValue", false);
    in.Field("rankLeagues", rankLeagues);
    const std::pair<const char*, std::vector<AngryGiantTopLeague>*> tiers[] = {
        {"topTinLeagues", &topTinLeagues},
        {"topBronzeLeagues", &topBronzeLeagues},
        {"topSilverLeagues", &topSilverLeagues},
        {"topGoldLeagues", &topGoldLeagues},
        {"topDiamondLeagues", &topDiamondLeagues}};
    // A season's end pays the row of the player's final place among the ten of the league: a place without a row
    // would end its season unpaid, and its tier would move neither up nor down.
    for (const auto& [name, rows] : tiers) {
        in.Field(name, *rows);
        for (int place = 1; place <= AngryGiantConstant::LIMIT_USER_LEAGUES + 1; ++place) {
            in[name].Require(FindBy(*rows, &AngryGiantTopLeague::rank, place),
                             "needs a row for each place from 1 to 10");
        }
    }
    in.Field("dateAngryGiant", dateAngryGiant);
    in.Field("totalDurationSeasonal", totalDurationSeasonal);
    // A season of no length would have the calendar divide its count of seasons by zero, crashing the game, and one
    // far longer would carry the calendar's ticks past their range; a second to 1e9 seconds is what a season may be.
    in["totalDurationSeasonal"].Require(totalDurationSeasonal >= 1 && totalDurationSeasonal <= 1e9f,
                                        "must be between 1 and 1e9 seconds");
    // The shop may be left out. A seasonal slot with no hero would offer an empty item as the season's hero, and one of
    // heroes alone, once they are all owned, would draw from an empty list and crash the game.
    if (in.Has("angryGiantSeasonalShop")) {
        in.Field("angryGiantSeasonalShop", angryGiantSeasonalShop);
        const auto& seasonal = angryGiantSeasonalShop.sellableItems;
        const auto isHero = [](const AngryGiantItem& item) { return item.itemType == AngryGiantItemType::Character; };
        in["angryGiantSeasonalShop"].Require(
            std::ranges::any_of(seasonal, isHero) && !std::ranges::all_of(seasonal, isHero),
            "needs a hero and an item that is not a hero");
    }
    in.Optional("angryGiantDailyShops", angryGiantDailyShops);
}

DailyShop AngryGiantDataConfig::GetItemDailyShop() const {
    DailyShop shop;
    for (int slot = 0; slot < std::ssize(angryGiantDailyShops); ++slot) {
        shop[slot] = {angryGiantDailyShops[slot].RenewItem(), false};
    }
    return shop;
}

ShopPair AngryGiantDataConfig::GetItemSeasonalShop() const {
    // A catalogue that leaves the seasonal slot out has nothing to draw for it: a draw would read past its empty list.
    if (angryGiantSeasonalShop.sellableItems.empty()) return {std::nullopt, false};
    return {angryGiantSeasonalShop.RenewSeasonItem(), false};
}
