#pragma once

#include <string>
#include <string_view>

#include "core/types.h"
#include "platform/measurement.h"

struct AdInfo;

// Where an income came from and what a resource was spent on. The names are sent as they stand.
NAMED_ENUM(CostCenterItemSource, enemy = 0, goldrush, welcomeback, flyingchest_coin, event_guide, event_weeklylogin,
           event_angry, astrology, welcomeback_ad, iap_relicpack, iap_cardpack, iap_traitpack, iap_adventurepack, quest,
           bossrush, dailyquest_free, mail_free, battlepass_normal, flyingchest_gem, login7days, event_diary, card,
           shop_free, shop_ad, dailyquest_ad, mail_ad, iap_gempack, iap_VIPpack, iap_VIPpack_daily,
           iap_battlepass_premium, iap_guide_premium_pass, iap_guide_premium_reward, iap_otherpack,
           iap_battlepass_premium_plus);
NAMED_ENUM(CostCenterItemSink, enhance_stats = 0, gear_x11, gear_x35, skill_x11, skill_x35, companion_x11,
           companion_x35);

// The one door to the measurement services. Events wait in two queues, of which one entry each leaves per frame.
class TrackingManager {
public:
    static constexpr const char* PARAM_STAGE = "m_stage";
    static constexpr const char* PARAM_M_QUEST = "m_quest";
    static constexpr const char* PARAM_MODE_DIFFICULTY = "m_mode_difficulty";
    static constexpr const char* PARAM_CHARACTER_ID = "m_character_id";

    static constexpr const char* PARAM_CAMPAIGN = "campaign";
    static constexpr const char* PARAM_QUEST = "quest";
    static constexpr const char* PARAM_BOSS_RUSH = "bossrush";
    static constexpr const char* PARAM_GOLD_RUSH = "goldrush";
    static constexpr const char* PARAM_COIN = "coin";
    static constexpr const char* PARAM_GEM = "gem";

    // While the start-up or the lost-battle offer is open and has finished opening: what granted packs report.
    static inline std::string placementIAPLoginLose;

    static void AnalyticsLogEvent(std::string name, AnalyticsParameters parameters = {});
    static void AnalyticsLogEvent(std::string name, std::string parameter, std::string value);
    static void AttributionLogEvent(std::string name, TextPairs values = {});

    // The funnel, which goes to both services.
    static void LoadingStart();
    static void LoadingEnd();
    static void InGameStart();
    static void CompleteStage(int stage);
    static void CompleteQuest(int completedCount);
    static void UpgradeMainStats(PlayerStats stat);
    static void CompleteBossRush(int difficulty);
    static void CompleteGoldRush(int difficulty);
    static void CompleteVillageRaid(int difficulty);
    static void CompleteDwarvenKing(int difficulty);
    static void CompleteLegion(int difficulty);
    static void WatchAdsGetHero(std::string_view heroId, int videosWatched);
    static void Impression(std::string_view screen);
    static void TrackingData(std::string_view text);
    static void TrackingWithKey(std::string_view key);
    static void Error(std::string_view text);

    // The economy, which goes to analytics only.
    static void LevelStartCostCenterV2(std::string_view playMode, int level);
    static void LevelEndCompleteCostCenterV2(std::string_view playMode, int level);
    static void LevelEndFailCostCenterV2(std::string_view playMode, int level, std::string_view reason);
    static void ResourceSourceCostCenterV2(std::string_view name, double amount, CostCenterItemSource source);
    static void ResourceSinkCostCenterV2(std::string_view name, double amount, CostCenterItemSink sink);
    static void AdRevenueCostCenterV2(std::string_view playMode, int level, std::string_view placement,
                                      const AdInfo& info);

    static void AdsImpression(const AdInfo& info);
    // Sent at once, ready or not.
    static void VideoRewardComplete(std::string_view placement);

    // The end-of-frame step: sends the oldest event of each queue once the analytics service is ready.
    static void SendNext();
    // The names of the analytics events still waiting, oldest first. Only the tests read it; the game never looks at
    // what waits, so nothing it sends depends on it.
    static std::vector<std::string> QueuedEventNames();
};
