#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/saved.h"
#include "engine/time/date_time.h"
#include "services/remote_records.h"

// The remotely scheduled offer of a hero for a number of watched videos. Progress is kept for one hero at a time.
// The saved text and its key are kept here rather than in the popup (`PopupWatchAdsGetHero`), so that a video
// rewarded after the popup has closed still counts.
class AdHeroCampaign {
public:
    static constexpr const char* KEY_WATCH_ADS_GET_HERO = "watch-ads-get-hero";

    // The first row that is running and unlocked, and whose hero exists and is not yet owned: the button's pick
    // (`ButtonWatchAdsGetHero::CheckRemote`), kept beside the progress so that its rule can be tried without a scene.
    static std::optional<WatchAdsGetHero> Pick();

    static int Count(const std::string& heroId);
    // Discards the progress of any other hero; this hero's progress is left as it is saved.
    static void Begin(const std::string& heroId);
    static void CountVideo(const std::string& heroId);

    // Month first ("4/15/2026") or year first ("2026-04-15"); a time of day may follow.
    static std::optional<DateTime> ParseDate(std::string_view text);

private:
    static void Save(const std::string& heroId, int count);

    // The hero's id, a colon and the count.
    static inline Saved<std::string> m_watchAdsData{KEY_WATCH_ADS_GET_HERO};
};
