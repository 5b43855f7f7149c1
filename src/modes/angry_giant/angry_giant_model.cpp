#include "modes/angry_giant/angry_giant_model.h"

#include <algorithm>
#include <limits>

#include "core/main_model.h"
#include "engine/base/log.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "heroes/roster/character_model.h"
#include "modes/core/mode_model.h"
#include "services/remote_config.h"

namespace {

using Model = AngryGiantModel;

constexpr std::string_view PLAYER = AngryGiantConstant::NAME_PLAYER_IN_LEAGUES;
constexpr int LAST_DAY = AngryGiantConstant::LEAGUE_DAYS;

const OnRestart reset{[] { Model::config = nullptr; }};

int DayOfYear(DateTime time) {
    return (time - DateTime(time.year(), 1, 1)).days();
}

// Written only when out of bounds, so that a start with a sound save writes nothing. Below nothing it takes the day's
// first price.
void HoldCounter(Saved<int>& counter, int price, int first) {
    const int largest = std::numeric_limits<int>::max() / price;
    const int held = counter() < 0 ? first : std::min(counter(), largest);
    if (held != counter()) counter.Set(held);
}

void Add(Saved<Model::ByName>& saved, const std::string& name, int amount) {
    int& count = saved.InMemory()[name];
    // Saturating: a damaged saved count near the limit would otherwise wrap to a negative one and sink in the ranking.
    count = SaturatingAdd(count, amount);
}

void AddTrophies(const std::string& name, int trophy) {
    Add(Model::userLeagues, name, trophy);
    if (name == PLAYER) return;
    Add(Model::userLevelLeagues, name, 1);
    Add(Model::userTotalLevelLeagues, name, 1);
}

void SaveStandings() {
    Model::userLeagues.Save();
    Model::userLevelLeagues.Save();
    Model::userTotalLevelLeagues.Save();
}

enum class Replay { UntilNow, RestOfDay, WholeDay };

// Credits the rivals' levels of one league day, if it has begun. A name that the tier's pool lacks keeps its trophies.
void ReplayDay(int day, Replay replay) {
    const int rank = Model::rankLeague();
    const RankLeague& pool = Model::config->GetRankLeagues(rank);
    // By the clock that finds the league's day (below): the guards of the stored day keep a clock set back from
    // replaying it.
    const DateTime now = Clock::Now();
    const int64_t* startTicks = Model::dayTicks().Find(day);
    const auto* table = ModeModel::config->GetModeConfig<AngryGiantConfig>(PlayMode::AngryGiantNewbie);
    // A mode list that leaves the league out has no trophies to credit, and a day that the saved starts lack has no
    // start (the catch-up asks for one when the closed day's saved start is below zero): either would be read as null.
    if (!startTicks || !table) return;
    // The day of enrolment starts on the raw clock, as the day is found, but the rivals count from the enrolment's own
    // moment: an enrolment with the clock set back would otherwise give them that time once the clock is right. A
    // moment a day or more past the day's start was damaged, and would hold that day's rivals back past its end.
    DateTime start = DateTime::FromTicks(*startTicks);
    if (const auto [enrolDay, moment] = Model::enrolmentMoment(); enrolDay == day && moment > start.ticks()) {
        if (moment - start.ticks() < TimeSpan::TICKS_PER_DAY) start = DateTime::FromTicks(moment);
    }
    if (now < start) return;

    Model::Gains datas;
    for (const auto& [name, trophies] : Model::ByName(Model::userLeagues())) {
        if (name == PLAYER) continue;
        const int credited = replay == Replay::WholeDay ? 0 : Model::GetLevelUserLeague(name);
        const UserLeague* rival = pool.GetUser(name);
        const DayLeague* schedule = rival ? rival->GetDayLeague(day) : nullptr;
        // A saved name that this league's table lacks, or a rival that the loader takes without a schedule for this
        // day, has nothing to replay: reading it would crash.
        if (!schedule || credited >= std::ssize(schedule->ticks)) continue;

        if (replay != Replay::UntilNow) {
            // The closing of a day and the catch-up credit and save level by level.
            for (int i = credited; i < std::ssize(schedule->ticks); ++i) {
                const int trophy = table->GetRewards(rank, Model::GetTotalLevelUserLeague(name)).first;
                Model::UpdateTrophyUserLeague(name, trophy);
            }
            continue;
        }
        // In whole ticks: the start, and the seconds of the levels already credited summed before they are counted in.
        int64_t secondsBefore = 0;
        for (int i = 0; i < credited; ++i) secondsBefore += schedule->ticks[i];
        int64_t finish = start.ticks() + TimeSpan::TICKS_PER_SECOND * secondsBefore;
        int totalLevel = Model::GetTotalLevelUserLeague(name);
        std::vector<int> gains;
        for (int i = credited; i < std::ssize(schedule->ticks); ++i) {
            if (finish + TimeSpan::TICKS_PER_SECOND * schedule->ticks[i] > now.ticks()) break;
            gains.push_back(table->GetRewards(rank, totalLevel).first);
            finish += TimeSpan::TICKS_PER_SECOND * schedule->ticks[i];
            ++totalLevel;
        }
        datas[name] = std::move(gains);
    }
    if (!datas.empty()) Model::UpdateTrophyUserLeague(datas);
}

// Whether the ticks are the start of a season of the calendar. Every stamp that an enrolment takes is, so one that is
// not was damaged, or belongs to a calendar that the remote values have since moved.
bool IsSeasonStart(int64_t ticks) {
    const int64_t length = Model::config->seasonLength().ticks;
    return (ticks - Model::config->GetDateStartAngryGiantEvent().ticks()) % length == 0;
}

AngryGiantTopLeague RowOfPlace(int place) {
    const std::vector<AngryGiantTopLeague> rows = Model::config->GetTopLeague(Model::rankLeague());
    const AngryGiantTopLeague* row = FindBy(rows, &AngryGiantTopLeague::rank, place);
    return row ? *row : AngryGiantTopLeague{};
}

}  // namespace

void AngryGiantModel::Init(const AngryGiantDataConfig& dataConfig) {
    config = &dataConfig;
    // A saved tier outside the five, as a damaged value leaves it, is brought back into them: its rival pool would be
    // missing, and drawing from it would throw.
    if (rankLeague() != 0) UpdateRankSeasonal(rankLeague());
    // Damaged price counters are held where a price can stand: one below nothing would pay gems for a paid refresh or
    // a gem entry, and one whose price passes the largest int would overflow to such a price.
    HoldCounter(refreshCounter, AngryGiantConstant::COST_GEM_ANGRY_GIANT_REFRESH_SHOP, 0);
    HoldCounter(buyTicketByGemCounter, AngryGiantConstant::COST_GEM_ANGRY_GIANT_TICKET, 1);
}

void AngryGiantModel::UpdateRankSeasonal(int rank) {
    // The five tiers' clamp of the demotion and the season's end, held here where the damaged saved tier is mended too.
    rankLeague.Set(std::clamp(rank, 0, AngryGiantConstant::RANK_COUNT - 1));
}

std::vector<std::string> AngryGiantModel::GetTopRankUserLeagues() {
    // Each name goes behind those with as many trophies, so ties keep the order of the standings.
    std::vector<std::string> names;
    for (const auto& [name, trophies] : userLeagues()) {
        names.insert(std::ranges::upper_bound(names, trophies, std::greater{}, GetTrophyUserLeague), name);
    }
    return names;
}

std::string AngryGiantModel::GetTitleRankLeagues(int rank) {
    const std::string_view tier = NameOf(static_cast<AngryGiantRank>(rank));
    if (tier.empty()) return "";
    const auto title = static_cast<KeyTitleAngryGiant>(static_cast<int>(KeyTitleAngryGiant::ConstTinLeague) + rank);
    return config->GetTitleLanguage(title, std::string(tier) + " League");
}

LeagueStatus AngryGiantModel::GetLeagueStatus(int myRank) {
    return RowOfPlace(myRank).status;
}

AngryGiantModel::Rewards AngryGiantModel::GetLeagueReward(int myRank) {
    const AngryGiantTopLeague row = RowOfPlace(myRank);
    Rewards rewards;
    if (row.crystal > 0) rewards.emplace_back(ResourceType::Parts, row.crystal);
    if (row.gem > 0) rewards.emplace_back(ResourceType::Gem, row.gem);
    return rewards;
}

AngryGiantModel::SeasonResult AngryGiantModel::GetLeagueEndedRewarded() {
    const std::vector<std::string> ranking = GetTopRankUserLeagues();
    const auto player = std::ranges::find(ranking, PLAYER);
    // Standings without the player, as a damaged save leaves them, have no place: an empty list would pay the first.
    const int place = player == ranking.end() ? 0 : static_cast<int>(player - ranking.begin()) + 1;
    return {GetLeagueStatus(place), place, GetLeagueReward(place)};
}

// A stamp later than today's season, as a clock set back leaves it, is still the enrolled season: taking it for an
// ended one would close the season early and pay its end. A stamp that is no season's start ends it, or a damaged one
// far ahead would hold the league in one season for ever.
bool AngryGiantModel::IsRenewSeasonal() {
    return ticksSeasonal() < config->GetDateStartSeasonal().ticks() || !IsSeasonStart(ticksSeasonal());
}

void AngryGiantModel::RenewSeasonal() {
    // Never a season before the enrolled one, so that the stamp does not move back with the clock and setting the
    // clock right again ends no season; nor the enrolled one again once its end was seen, whose end would then pay a
    // second time: a clock set back into it joins the season after it. A stamp that is no season's start holds back
    // nothing: a damaged one far ahead would otherwise be enrolled in again and never end.
    int64_t earliest = ticksSeasonal() != 0 && IsSeasonStart(ticksSeasonal()) ? ticksSeasonal() : 0;
    if (endedSeasonal() && earliest != 0) earliest = (DateTime::FromTicks(earliest) + config->seasonLength()).ticks();
    const int64_t seasonStart = std::max(earliest, config->GetDateStartSeasonal().ticks());
    ticksSeasonal.Set(seasonStart);
    level.Set(0);
    RenewDailyPrices();
    endedSeasonal.Set(false);
    RenewUserLeagues();
    RenewDayTicks(DateTime::FromTicks(seasonStart));
    RenewShopSlot();
}

void AngryGiantModel::RenewDailyPrices() {
    refreshCounter.Set(0);
    buyTicketByGemCounter.Set(1);
}

void AngryGiantModel::RenewUserLeagues() {
    userLeagues.Set({{std::string(PLAYER), 0}});
    userLevelLeagues.Set({});
    userTotalLevelLeagues.Set({});
    userLeagues.Edit([](ByName& standings) {
        for (const std::string& rival :
             config->RenewUserLeaguesByRank(rankLeague(), AngryGiantConstant::LIMIT_USER_LEAGUES)) {
            standings.try_emplace(rival, 0);
        }
    });
}

// The rivals begin the day of enrolment together with the player, and no earlier than the season: an enrolment with
// the clock set back behind a season already joined would otherwise put a league day of that season on a date before
// it, and the rivals' replay would find that day and run it before the season has begun.
void AngryGiantModel::RenewDayTicks(DateTime seasonStart) {
    int enrolDay = 1;
    dayTicks.Edit([&](auto& starts) {
        starts.clear();
        for (int day = 1; day <= LAST_DAY; ++day) starts[day] = seasonStart.AddDays(day - 1).ticks();
        // The same clock as the day that the start is looked up by: another would put it on another day over midnight.
        enrolDay = std::max(FindDayLeaderBoard(), 1);
        starts[enrolDay] = std::max(Clock::Now(), seasonStart).ticks();
    });
    enrolmentMoment.Set({enrolDay, std::max(Clock::Latest(), seasonStart).ticks()});
}

int AngryGiantModel::FindDayLeaderBoard() {
    int today = -1;
    for (const auto& [day, start] : dayTicks()) {
        // The calendar's day, as the daily roll-over counts it; of several, the last day in the order of the days,
        // whatever order the save holds them in.
        if (DayOfYear(DateTime::FromTicks(start)) == DayOfYear(Clock::Now())) today = std::max(today, day);
    }
    return today;
}

void AngryGiantModel::RefreshTrophyUserLeague() {
    const int day = FindDayLeaderBoard();
    // Only the day whose daily step has run is replayed. A clock behind a day already seen replays nothing: the step
    // of that day has counted the days before it and cleared the day's counts, so a day come back to would count its
    // levels a second time. Nor does a new day before its step, which closes the day last replayed and would find
    // today in its place.
    if (day <= 0 || userLeagues().empty() || MainModel::IsClockBehindLastLogin() || MainModel::IsClockPastLastLogin()) {
        return;
    }
    currentDay.Set(day);
    ReplayDay(day, Replay::UntilNow);
}

void AngryGiantModel::UpdateTrophyUserLeague(const std::string& userId, int trophy) {
    AddTrophies(userId, trophy);
    SaveStandings();
}

void AngryGiantModel::UpdateTrophyUserLeague(const Gains& datas) {
    for (const auto& [name, gains] : datas) {
        int sum = 0;
        // Saturating: a day of damaged rewards summed past the limit would wrap to a negative gain and take the
        // rival's trophies away.
        for (const int trophy : gains) sum = SaturatingAdd(sum, trophy);
        Add(userLeagues, name, sum);
        Add(userLevelLeagues, name, static_cast<int>(gains.size()));
        Add(userTotalLevelLeagues, name, static_cast<int>(gains.size()));
    }
    SaveStandings();
}

void AngryGiantModel::RenewDailyLeagues() {
    if (ticksSeasonal() == 0) return;
    if (CheckDemotedRankSeasonal()) {
        DemotedRankSeasonal();
        return;
    }

    RefreshDailyUserLeague();
    // A finished season's standings stay for its closing screen.
    if (IsRenewSeasonal()) return;
    userLevelLeagues.Set({});
    RenewDailyPrices();
    RefreshShop();
}

void AngryGiantModel::RefreshDailyUserLeague() {
    const int closedDay = currentDay();
    if (closedDay <= 0 || !dayTicks().contains(closedDay)) return;
    ReplayDay(closedDay, Replay::RestOfDay);

    // Days that passed unwatched count in full, the last league day too, but not those from before a late enrolment:
    // their starts lie before the day of enrolment, and counting them would pay the rivals whole days that the league
    // never ran. Today is left to the live replay, which would otherwise credit its levels a second time.
    const int today = FindDayLeaderBoard();
    const int lastPassedDay = today > 0 ? std::min(today - 1, LAST_DAY) : LAST_DAY;
    for (int day = closedDay + 1; day <= lastPassedDay; ++day) {
        if (dayTicks().Get(day) > dayTicks().at(closedDay)) ReplayDay(day, Replay::WholeDay);
    }
    currentDay.Set(-1);
}

bool AngryGiantModel::CheckDemotedRankSeasonal() {
    if (ticksSeasonal() == 0 || !IsRenewSeasonal()) return false;
    const DateTime nextSeasonEnd = DateTime::FromTicks(ticksSeasonal()) + TimeSpan{2 * config->seasonLength().ticks};
    // A date of the calendar, which the roll-over that asks it counts by.
    return Clock::Now() >= nextSeasonEnd.date();
}

void AngryGiantModel::DemotedRankSeasonal() {
    const int missed = config->GetTotalSeasonal(ticksSeasonal());
    UpdateRankSeasonal(rankLeague() + (endedSeasonal() ? 1 : 0) - missed);
    RenewSeasonal();
}

ShopPair AngryGiantModel::angryGiantSeasonalShop() {
    try {
        return StringToSeasonalShop(seasonalShopText());
    } catch (const std::exception& error) {
        // A damaged slot reads as none: thrown on, the error would stop what read it, the league's shop, the hero
        // screen's way to the league's hero or the purchase.
        Log::Error("AngryGiantModel - The seasonal shop cannot be read: {}", error.what());
        return {std::nullopt, false};
    }
}

DailyShop AngryGiantModel::angryGiantShop() {
    try {
        return StringToDailyShop(dailyShopText());
    } catch (const std::exception& error) {
        // A damaged list reads as a shop of no slots: thrown on, the error would stop the shop panel, or the purchase,
        // that read it.
        Log::Error("AngryGiantModel - The daily shop cannot be read: {}", error.what());
        return {};
    }
}

void AngryGiantModel::RenewShopSlot() {
    seasonalShopText.Set(SeasonalShopToString(config->GetItemSeasonalShop()));
    RefreshShop();
}

void AngryGiantModel::RefreshShop() {
    dailyShopText.Set(DailyShopToString(config->GetItemDailyShop()));
}

void AngryGiantModel::UpdateShop(bool special, int slot, bool sold) {
    if (special) {
        ShopPair seasonal = angryGiantSeasonalShop();
        seasonal.second = sold;
        seasonalShopText.Set(SeasonalShopToString(seasonal));
        return;
    }
    UpdateShopSlot(slot, sold);
}

void AngryGiantModel::UpdateShopSlot(int slot, bool sold) {
    DailyShop shop = angryGiantShop();
    const auto found = shop.find(slot);
    shop[slot] = {found != shop.end() ? found->second.first : std::nullopt, sold};
    dailyShopText.Set(DailyShopToString(shop));
}

std::string AngryGiantModel::GetSeasonalHeroShop() {
    const auto& ids = RemoteConfig::seasonalHeroShopRemoteConfig.characterIds;
    if (!ids) return "";
    for (const std::string& id : *ids) {
        if (!CharacterModel::IsCharacterCollected(id)) return id;
    }
    return "";
}

bool AngryGiantModel::IsCharacterInSeasonal(const std::string& characterId) {
    const ShopPair seasonal = angryGiantSeasonalShop();
    return seasonal.first && !seasonal.first->characterItemID.empty() && seasonal.first->characterItemID == characterId;
}

bool AngryGiantModel::IsBuyCharacterInShop(const std::string& characterId) {
    const ShopPair seasonal = angryGiantSeasonalShop();
    return !characterId.empty() && seasonal.first && seasonal.first->itemType == AngryGiantItemType::Character &&
           seasonal.second && !seasonal.first->characterItemID.empty() && !IsRenewSeasonal() && ticksSeasonal() != 0 &&
           !endedSeasonal() && seasonal.first->characterItemID == characterId;
}
