#include "services/remote_records.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/save/value_text.h"

// A missing member keeps its default; a number that the member cannot hold spoils the table, since converting it
// would be undefined and could give a stray stage bound, rate or price.
template <typename T>
static void ReadMember(const nlohmann::json& json, const char* name, T& member) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (std::abs(json.value(name, 0.0)) > std::numeric_limits<T>::max()) throw std::out_of_range(name);
    }
    member = json.value(name, member);
}

#define READ_MEMBER(name) ReadMember(json, #name, record.name);
#define READ_MEMBERS(Record, ...)                                           \
    static void from_json(const nlohmann::json& json, Record& record) {     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(READ_MEMBER, __VA_ARGS__)) \
    }

READ_MEMBERS(WelcomeBackCoinRate, stage_start, stage_end, coin_per_minute)
READ_MEMBERS(WelcomeBackCoinRateConfig, data)
READ_MEMBERS(EventWeeklyLogin, date_start, event_name)
READ_MEMBERS(EventWeeklyLoginConfig, data)
READ_MEMBERS(EventBattlePass, date_start, event_name)
READ_MEMBERS(EventBattlePassConfig, data)
READ_MEMBERS(QuestRemote, questIndex, rewardType, rewardAmount, questProperty, requirementValue)
READ_MEMBERS(QuestRemoteConfig, data)
READ_MEMBERS(Coupon, code, rewardType, rewardAmount)
READ_MEMBERS(CouponRemoteConfig, data)
READ_MEMBERS(CoinStage, start_stage, end_stage, coin_per_unit)
READ_MEMBERS(CoinStageRemoteConfig, data)
READ_MEMBERS(EnemyStatsConfig, stage, hp, damage)
READ_MEMBERS(EnemyDataContainer, enemyDatas)
READ_MEMBERS(BossDataContainer, bossDatas)
READ_MEMBERS(MainStatsValue, level, value, price)
READ_MEMBERS(MainStatsContainer, values)
READ_MEMBERS(IAPCondition, productId, conditionType, conditionValue)
READ_MEMBERS(IAPConditionUnlockContainer, data)
READ_MEMBERS(IAPShowSuggestLose, start_stage, end_stage, pack_id)
READ_MEMBERS(IAPShowSuggestLoseContainer, data)
READ_MEMBERS(IAPShowSuggestLogin, start_stage, end_stage, pack_group)
READ_MEMBERS(IAPShowSuggestLoginContainer, data)
READ_MEMBERS(WatchAdsGetHero, conditionType, conditionValue, dateStart, dateEnd, characterId, requirementAds)
READ_MEMBERS(WatchAdsGetHeroContainer, data)

static void from_json(const nlohmann::json& json, SeasonalHeroShopRemoteConfig& record) {
    record.characterIds = json.value("characterIds", std::vector<std::string>());
}

namespace {

// A table with one such row is refused whole, and the one in force stays.
// A foe without health counts as dead from the start and takes no blow, so its wave could never be cleared; one of
// negative damage would heal the hero with every hit.
bool IsSound(const EnemyStatsConfig& row) {
    return row.hp > 0 && row.damage >= 0;
}
// An upgrade of negative price would pay coins for being bought.
bool IsSound(const MainStatsValue& row) {
    return row.price >= 0;
}
// A coupon of a negative amount would take what it names, running that balance below zero.
bool IsSound(const Coupon& row) {
    return row.rewardAmount >= 0;
}
// Offline earnings at a negative rate would take coins, running the balance below zero.
bool IsSound(const WelcomeBackCoinRate& row) {
    return row.coin_per_minute >= 0;
}
bool IsSound(const auto&) {
    return true;
}

bool HasSoundRows(const SeasonalHeroShopRemoteConfig&) {
    return true;
}
bool HasSoundRows(const auto& table) {
    const auto& [rows] = table;
    return std::ranges::all_of(rows, [](const auto& row) { return IsSound(row); });
}

}  // namespace

template <typename Record>
std::optional<Record> ParseRemoteRecord(std::string_view json) {
    try {
        Record record = nlohmann::json::parse(json).get<Record>();
        // One unsound row refuses the whole table, and the one in force stays: taken, the row would do the harm its
        // test above names (a wave never cleared, a balance run below zero).
        if (!HasSoundRows(record)) return std::nullopt;
        return record;
    } catch (const std::exception&) {
        // A text that is not JSON, or not this table, is refused: its error let through would stop the keys after it
        // and the start with them.
        return std::nullopt;
    }
}

template std::optional<WelcomeBackCoinRateConfig> ParseRemoteRecord(std::string_view);
template std::optional<EventWeeklyLoginConfig> ParseRemoteRecord(std::string_view);
template std::optional<EventBattlePassConfig> ParseRemoteRecord(std::string_view);
template std::optional<QuestRemoteConfig> ParseRemoteRecord(std::string_view);
template std::optional<CouponRemoteConfig> ParseRemoteRecord(std::string_view);
template std::optional<SeasonalHeroShopRemoteConfig> ParseRemoteRecord(std::string_view);
template std::optional<CoinStageRemoteConfig> ParseRemoteRecord(std::string_view);
template std::optional<EnemyDataContainer> ParseRemoteRecord(std::string_view);
template std::optional<BossDataContainer> ParseRemoteRecord(std::string_view);
template std::optional<MainStatsContainer> ParseRemoteRecord(std::string_view);
template std::optional<IAPConditionUnlockContainer> ParseRemoteRecord(std::string_view);
template std::optional<IAPShowSuggestLoseContainer> ParseRemoteRecord(std::string_view);
template std::optional<IAPShowSuggestLoginContainer> ParseRemoteRecord(std::string_view);
template std::optional<WatchAdsGetHeroContainer> ParseRemoteRecord(std::string_view);

double WelcomeBackCoinRateConfig::GetCoinPerMinute(int stage) const {
    for (const WelcomeBackCoinRate& row : data) {
        if (row.stage_start <= stage && stage <= row.stage_end) return row.coin_per_minute;
    }
    return 400;
}

double CoinStageRemoteConfig::GetCoinPerUnit(int stage) const {
    for (const CoinStage& row : data) {
        if (row.start_stage <= stage && stage <= row.end_stage) {
            // A rate that is not a number is no rate, as for a stage outside every row, rather than a stop at the kill.
            return ParseValueText<double>(row.coin_per_unit).value_or(-1);
        }
    }
    return -1;
}

std::vector<Coupon> CouponRemoteConfig::GetCoupon(std::string_view code) const {
    std::vector<Coupon> rows;
    std::ranges::copy_if(data, std::back_inserter(rows), [code](const Coupon& row) { return row.code == code; });
    return rows;
}
