#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/saved.h"
#include "modes/angry_giant/angry_giant_data_config.h"

// The league of ten: the season that the player is enrolled in, and the standings. The nine rivals follow schedules
// that are replayed against the clock, so they gain trophies while the player is away.
class AngryGiantModel {
public:
    using ByName = OrderedMap<std::string, int>;
    using Rewards = std::vector<std::pair<ResourceType, int>>;
    // Per rival, the trophies of each level finished.
    using Gains = OrderedMap<std::string, std::vector<int>>;

    struct SeasonResult {
        LeagueStatus status;
        int place;
        Rewards rewards;
    };

    static inline const AngryGiantDataConfig* config = nullptr;

    // The start of the enrolled season; 0 before the first enrolment.
    static inline Saved<int64_t> ticksSeasonal{"angry-giant-time-seasonal"};
    static inline Saved<int> rankLeague{"angry-giant-rank"};
    // The level of the next run.
    static inline Saved<int> level{"angry-giant-level"};
    // Today's prices of a shop refresh and of an entry, as multiples of their base prices.
    static inline Saved<int> refreshCounter{"angry-giant-refresh-counter"};
    static inline Saved<int> buyTicketByGemCounter{"angry-giant-buy-ticket-by-gem-counter"};
    // The league's card has been tapped.
    static inline Saved<bool> isNewModeEvent{"angry-giant-new-event-mode"};
    // The enrolled season's tier move has been applied.
    static inline Saved<bool> endedSeasonal{"angry-giant-ended-seasonal"};
    // The league day last replayed and not yet closed; 0 or less when there is none.
    static inline Saved<int> currentDay{"angry-giant-current-day"};
    // Trophies, the player first; the order breaks ties.
    static inline Saved<ByName> userLeagues{"angry-giant-seasonal-user-leagues"};
    // The levels credited to each rival on the current league day, and in the whole season.
    static inline Saved<ByName> userLevelLeagues{"angry-giant-seasonal-level-user-leagues"};
    static inline Saved<ByName> userTotalLevelLeagues{"angry-giant-seasonal-total-level-user-leagues"};
    // The start of each league day.
    static inline Saved<OrderedMap<int, int64_t>> dayTicks{"angry-giant-day-ticks"};
    // The league day of enrolment, and the moment of enrolment by the clock that never goes back: by the raw clock
    // alone, an enrolment with the clock set back would hand the rivals that time in levels once the clock is right.
    static inline Saved<std::tuple<int, int64_t>> enrolmentMoment{"angry-giant-enrolment-moment"};
    // The shop's daily slots and seasonal slot, each an item and whether it is sold. Plain text, read from the store at
    // each look as every text is: there is nothing to decode, so no cache would save work.
    static inline Saved<std::string> dailyShopText{"angry-giant-item-shops"};
    static inline Saved<std::string> seasonalShopText{"angry-giant-item-seasonal-shops"};
    // The rewards of the season's end from its screen's opening to the claim, paid at the next start when the game
    // ended in between: the season's end is marked as the screen opens, so a game ended before the claim would
    // otherwise forfeit them.
    static inline Saved<OrderedMap<ResourceType, int>> endedRewardsOwed{"angry-giant-ended-owed"};
    // Set by the hero screen so that the league screen opens on its shop.
    static inline bool hasShowStoreBuyCharacter = false;

    static bool unlocked() { return config->unlock.IsMet(); }
    // The enrolled season is over, or there never was one. Only a later season renews: a clock set back into an
    // earlier one ends nothing, and the season joined with a clock set ahead runs on when the clock is set right. A
    // stamp that is no season's start (a damaged value, or a calendar that the remote values moved) ends it too.
    static bool IsRenewSeasonal();
    static bool IsNewSeasonalNotice() { return unlocked() && (IsRenewSeasonal() || level() == 0); }
    static bool IsFreeTicket() { return level() == 0; }
    // No screen asks whether the league's card is new (`IsNewModeNotice`), whether the player ever played
    // (`IsFirstPlayMode`), is due a demotion (`IsDemoted`) or is on a league day (`IsRefreshLeaderBoard`), so those
    // queries are not kept.

    static int GetTrophyUserLeague(const std::string& userId) { return userLeagues().Get(userId); }
    static int GetLevelUserLeague(const std::string& userId) { return userLevelLeagues().Get(userId); }
    static int GetTotalLevelUserLeague(const std::string& userId) { return userTotalLevelLeagues().Get(userId); }
    // Best first.
    static std::vector<std::string> GetTopRankUserLeagues();
    static std::string GetTitleRankLeagues(int rank);
    static LeagueStatus GetLeagueStatus(int myRank);
    static Rewards GetLeagueReward(int myRank);
    static SeasonResult GetLeagueEndedRewarded();

    static void Init(const AngryGiantDataConfig& dataConfig);
    // Enrols the player in the running season, against nine new rivals.
    static void RenewSeasonal();

private:
    static void RenewUserLeagues();
    static void RenewDayTicks(DateTime seasonStart);

public:
    // The step of each new day.
    static void RenewDailyLeagues();
    // Credits the levels that the rivals have finished today.
    static void RefreshTrophyUserLeague();

private:
    static void RefreshDailyUserLeague();

public:
    // Today's league day from 1 to 3, or -1.
    static int FindDayLeaderBoard();
    // For a rival this also counts one level.
    static void UpdateTrophyUserLeague(const std::string& userId, int trophy);
    // Per rival, the sum of its gains, and as many levels on the day and in the season.
    static void UpdateTrophyUserLeague(const Gains& datas);
    static bool CheckDemotedRankSeasonal();
    static void DemotedRankSeasonal();

    // Unreadable text, as a damaged save leaves it, reads as an empty shop: its error would otherwise escape every
    // screen and check that reads the shop.
    static DailyShop angryGiantShop();
    static ShopPair angryGiantSeasonalShop();
    static void RenewShopSlot();
    static void RefreshShop();
    static void UpdateShop(bool special, int slot, bool sold);
    // A daily slot keeps its item (none when the slot is absent) and takes the flag; saved.
    static void UpdateShopSlot(int slot, bool sold);
    // The first hero of the remote list that the player lacks, or "".
    static std::string GetSeasonalHeroShop();
    static bool IsCharacterInSeasonal(const std::string& characterId);
    static bool IsBuyCharacterInShop(const std::string& characterId);

    static void UpdateLevel(int upgrade) { level.Set(upgrade); }
    // Clamped to the five tiers: the demotion and the season's end both clamp the tier they set, and a tier past the
    // five has no rival pool to draw from (`GetRankLeagues` would throw).
    static void UpdateRankSeasonal(int rank);
    static void UpdateEndedSeasonal(bool ended) { endedSeasonal.Set(ended); }
    static void UpdateTicketDailyGem(int value) { buyTicketByGemCounter.Add(value); }
    static void UpdateRefreshShop(int value) { refreshCounter.Add(value); }

private:
    static void RenewDailyPrices();
};
