#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tables that remote values carry as JSON. Members are named exactly as in the JSON text.

struct WelcomeBackCoinRate {
    double stage_start = 0;
    double stage_end = 0;
    double coin_per_minute = 0;
};

struct WelcomeBackCoinRateConfig {
    std::vector<WelcomeBackCoinRate> data;

    // 400 for a stage outside every row.
    double GetCoinPerMinute(int stage) const;
};

struct EventWeeklyLogin {
    std::string date_start;
    std::string event_name;
};

struct EventWeeklyLoginConfig {
    std::vector<EventWeeklyLogin> data;
};

struct EventBattlePass {
    std::string date_start;
    std::string event_name;
};

struct EventBattlePassConfig {
    std::vector<EventBattlePass> data;
};

struct QuestRemote {
    int questIndex = 0;
    int rewardType = 0;
    int rewardAmount = 0;
    int questProperty = 0;
    int requirementValue = 0;
};

struct QuestRemoteConfig {
    std::vector<QuestRemote> data;
};

struct Coupon {
    std::string code;
    int rewardType = 0;
    int rewardAmount = 0;
};

struct CouponRemoteConfig {
    std::vector<Coupon> data;

    // Every row of that code, which is case-sensitive.
    std::vector<Coupon> GetCoupon(std::string_view code) const;
};

struct SeasonalHeroShopRemoteConfig {
    // Absent, rather than empty, until a value has been parsed.
    std::optional<std::vector<std::string>> characterIds;
};

struct CoinStage {
    int start_stage = 0;
    int end_stage = 0;
    std::string coin_per_unit;
};

struct CoinStageRemoteConfig {
    std::vector<CoinStage> data;

    // -1 for a stage outside every row.
    double GetCoinPerUnit(int stage) const;
};

struct EnemyStatsConfig {
    int stage = 0;
    double hp = 0;
    double damage = 0;
};

struct EnemyDataContainer {
    std::vector<EnemyStatsConfig> enemyDatas;
};

struct BossDataContainer {
    std::vector<EnemyStatsConfig> bossDatas;
};

struct MainStatsValue {
    int level = 0;
    float value = 0;
    double price = 0;
};

struct MainStatsContainer {
    std::vector<MainStatsValue> values;
};

struct IAPCondition {
    std::string productId;
    int conditionType = 0;
    int conditionValue = 0;
};

struct IAPConditionUnlockContainer {
    std::vector<IAPCondition> data;
};

struct IAPShowSuggestLose {
    int start_stage = 0;
    int end_stage = 0;
    std::string pack_id;
};

struct IAPShowSuggestLoseContainer {
    std::vector<IAPShowSuggestLose> data;
};

struct IAPShowSuggestLogin {
    int start_stage = 0;
    int end_stage = 0;
    std::vector<int> pack_group;
};

struct IAPShowSuggestLoginContainer {
    std::vector<IAPShowSuggestLogin> data;
};

struct WatchAdsGetHero {
    int conditionType = 0;
    int conditionValue = 0;
    std::string dateStart;
    std::string dateEnd;
    std::string characterId;
    int requirementAds = 0;
};

struct WatchAdsGetHeroContainer {
    std::vector<WatchAdsGetHero> data;
};

// Reads one of the tables above. An absent member stays zero or empty, and an unknown one is ignored; none for a text
// that is not such a table.
template <typename Record>
std::optional<Record> ParseRemoteRecord(std::string_view json);
