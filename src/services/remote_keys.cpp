#include "services/remote_keys.h"

#include <cmath>
#include <limits>
#include <ranges>

#include <fmt/format.h>

#include "core/save/value_text.h"
#include "engine/base/strings.h"
#include "services/remote_config.h"

namespace {

using TextList = std::vector<std::string>;

// A number, flag, text or comma-separated list.
template <typename T>
class PlainKey : public RemoteKey {
public:
    PlainKey(const char* name, T& value) : RemoteKey(name), m_value(value), m_builtIn(value) {
        list = std::same_as<T, TextList>;
    }

    std::string text() const override {
        if constexpr (std::same_as<T, TextList>) {
            return fmt::format("{}", fmt::join(m_value, ","));
        } else if constexpr (std::same_as<T, bool>) {
            return m_value ? "1" : "0";
        } else {
            return fmt::to_string(m_value);
        }
    }

    Outcome Parse(const std::string& text) override {
        if constexpr (std::same_as<T, TextList>) {
            // A fetched blank list leaves the list as it was. No fetch caches one, and the lists' readers take an
            // empty list as their built-in values, so one found in the cache at wake changes nothing either.
            if (Trim(text).empty()) return Outcome::Unchanged;
            TextList entries;
            for (const auto entry : std::views::split(text, ',')) entries.emplace_back(entry.begin(), entry.end());
            m_value = std::move(entries);
            return Outcome::Taken;
        } else if constexpr (std::same_as<T, bool>) {
            const std::optional<int> number = ParseValueText<int>(text);
            return Take(number ? *number == 1 : ParseValueText<bool>(text));
        } else if constexpr (std::same_as<T, float>) {
            // The service's double reading, narrowed to a float.
            const std::optional<double> reading = ParseValueText<double>(text);
            return Take(reading && std::abs(*reading) <= std::numeric_limits<float>::max() ? reading : std::nullopt);
        } else {
            return Take(ParseValueText<T>(text));
        }
    }

    // A flag is cached as 1 or 0: a 1 reads back as on, and anything else as off. A float is cached as a float.
    Outcome ParseCached(const std::string& text) override {
        if constexpr (std::same_as<T, bool>) {
            return Take(std::optional<bool>(ParseValueText<int>(text) == 1));
        } else if constexpr (std::same_as<T, float>) {
            return Take(ParseValueText<float>(text));
        } else {
            return Parse(text);
        }
    }

    void ResetToBuiltIn() override { m_value = m_builtIn; }

private:
    template <typename Reading>
    Outcome Take(const std::optional<Reading>& reading) {
        // A number past the range of its key, or a text that is no number, is refused: cut to its low bits or read
        // as 0 it would give a stray duration or count, and the previous value stays in force instead.
        if (!reading) return Outcome::Malformed;
        m_value = static_cast<T>(*reading);
        return Outcome::Taken;
    }

    T& m_value;
    const T m_builtIn;
};

// A JSON table. The empty text is a value like any other, but leaves the record in force.
template <typename Record>
class RecordKey : public RemoteKey {
public:
    RecordKey(const char* name, Record& record) : RemoteKey(name), m_record(record) {}

    std::string text() const override { return m_text; }

    Outcome Parse(const std::string& text) override {
        // The long tables mostly arrive as they were cached, and are not worth reading twice.
        if (!text.empty() && text != m_text) {
            std::optional<Record> record = ParseRemoteRecord<Record>(text);
            // A text that does not read as the table leaves the record in force, and its text is not kept: taking
            // the record it failed to give would crash.
            if (!record) return Outcome::Malformed;
            m_record = std::move(*record);
        }
        m_text = text;
        return Outcome::Taken;
    }

    void ResetToBuiltIn() override {
        m_record = {};
        m_text.clear();
    }

private:
    Record& m_record;
    std::string m_text;
};

std::vector<std::unique_ptr<RemoteKey>> MakeKeys() {
    std::vector<std::unique_ptr<RemoteKey>> keys;
    const auto add = [&keys]<typename T>(const char* name, T& value) -> RemoteKey& {
        using Key = std::conditional_t<SaveValue<T> || std::same_as<T, TextList>, PlainKey<T>, RecordKey<T>>;
        return *keys.emplace_back(std::make_unique<Key>(name, value));
    };
    add("FLYING_CHEST_DURATION", RemoteConfig::flyingChestDuration);
    add("FLYING_CHEST_LIFETIME", RemoteConfig::flyingChestLifeTime);
    add("FLYING_CHEST_COIN", RemoteConfig::flyingChestCoinMultiplier);
    add("FLYING_CHEST_GEM", RemoteConfig::flyingChestGemReward);
    add("WELCOME_BACK_DURATION", RemoteConfig::welcomebackDuration);
    add("WELCOME_BACK_COIN_RATE", RemoteConfig::welcombackCoinRateConfig);
    add("LINK_COMMUNITY", RemoteConfig::linkCommunity);
    add("EVENT_THREE_WEEKLY_LOGIN", RemoteConfig::eventWeeklyLoginConfig);
    add("QUEST_SHOW_IN_APP_RATING", RemoteConfig::questShowInAppRating);
    add("FLYING_CHEST_DURATION_NOADS", RemoteConfig::flyingChestDurationNoAds);
    add("IAP_DIFFICULTY", RemoteConfig::iapDifficulty);
    add("SHOW_BATTLE_PASS", RemoteConfig::eventBattlePassConfig);
    add("RAMADAN_DECOR", RemoteConfig::ramadanDecor);
    add("KEY_QUEST_UNLOCK_AUTO_SUMMON", RemoteConfig::questUnlockAutoSummon);
    add("QUEST_REWARD", RemoteConfig::questRemoteConfig);
    add("COUPON_CODE", RemoteConfig::couponRemoteConfig);
    add("EVENT_SEASONAL_HERO_SHOP", RemoteConfig::seasonalHeroShopRemoteConfig);
    add("STAGE_ENEMY_COIN_RATE", RemoteConfig::coinStageRemoteConfig).asset = "tables/stage-coin-rate.json";
    add("STAGE_ENEMY_COIN_RATE_CUSTOM", RemoteConfig::coinStageCustomRemoteConfig);
    add("ACTIVATE_GIFT_CODE", RemoteConfig::activateGiftCode);
    add("KEY_TIME_TO_LOCAL_NOTIFICATION", RemoteConfig::timeToLocalNotify);
    add("ACTIVATE_LOG_IN_ACCOUNT", RemoteConfig::activateLogInAccount);
    add("STAGE_MONSTER_DIFFICULTY", RemoteConfig::enemyStatsRemoteConfig).asset = "tables/stage-enemy-stats.json";
    add("STAGE_MONSTER_DIFFICULTY_CUSTOM", RemoteConfig::enemyStatsCustomRemoteConfig);
    add("STAGE_BOSS_DIFFICULTY", RemoteConfig::bossStatsRemoteConfig).asset = "tables/stage-boss-stats.json";
    add("STAGE_BOSS_DIFFICULTY_CUSTOM", RemoteConfig::bossStatsCustomRemoteConfig);
    add("STATS_ATTACK", RemoteConfig::statsAttackRemoteConfig);
    add("STATS_ASPD", RemoteConfig::statsAspdRemoteConfig);
    add("STATS_CRITICAL_DAMAGE", RemoteConfig::statsCriticalDamageRemoteConfig);
    add("STATS_CRITICAL_HIT_CHANCE", RemoteConfig::statsCriticalHitChanceRemoteConfig);
    add("STATS_DOUBLE_SHOT", RemoteConfig::statsDoubleShotRemoteConfig);
    add("STATS_HP", RemoteConfig::statsHpRemoteConfig);
    add("STATS_HP_RECOVERY", RemoteConfig::statsHpRecoveryRemoteConfig);
    add("STATS_TRIPLE_SHOT", RemoteConfig::statsTripleShotRemoteConfig);
    add("IAP_CONDITION_UNLOCK_PACKAGE", RemoteConfig::iapConditionUnlockConfig);
    add("COUNT_SHOW_SUGGEST_LOSE", RemoteConfig::countShowSuggestLose);
    add("IAP_SHOW_SUGGEST_LOSE", RemoteConfig::iapShowSuggestLoseConfig);
    add("IAP_LOGIN_CONDITION_PACKAGE", RemoteConfig::iapShowSuggestLoginConfig);
    add("WATCH_AD_GET_HERO", RemoteConfig::watchAdsGetHeroConfig);
    add("IAP_LOGIN_DURATION", RemoteConfig::iapLoginDuration);
    add("QUEST_ACTIVATE_DIFFICULTY_ARROW_DUNGEON", RemoteConfig::questActivateDifficultyArrowDungeon);
    add("TIME_WAIT_CLOSE_TUT_SUMMON", RemoteConfig::timeWaitCloseTutSummon);
    add("SHOW_OUTLINE_MASK_TUT", RemoteConfig::showOutlineMaskTut);
    add("DISABLE_ALL_STAT_QUEST_2", RemoteConfig::disableAllStatQuest2);
    add("SPLASH_SCREEN_ID", RemoteConfig::splashScreenId);
    add("DURATION_HOLD_ENHANCE_STATS", RemoteConfig::timeChangeUpgradeStep);
    add("QUEST_DEACTIVATE_HAND_FIGHT_BOSS", RemoteConfig::questDeactivateHandFightBoss);
    add("ACTIVATE_MAIL_REMOTE_CONFIG", RemoteConfig::activeMailRemoteConfig);
    add("DEFAUT_CHARACTER", RemoteConfig::defaultCharacter);
    add("FIRST_IAP_CHARACTER", RemoteConfig::firstIAPCharacter);
    add("CUTSCENE_START_GAME", RemoteConfig::showCutsceneStart).cached = false;
    add("BLESSING_TIME_CALCULATION", RemoteConfig::changeBlessingTimeCalculation);
    add("BATTLE_SPEED_TIME_CALCULATION", RemoteConfig::changeBattleSpeedTimeCalculation);
    add("QUEST_SHOW_BUTTON_SETTING", RemoteConfig::questShowButtonSetting);
    add("KEY_QUEST_UNLOCK_SUMMON_X11", RemoteConfig::questUnlockSummonX11);
    add("KEY_QUEST_UNLOCK_SUMMON_X35", RemoteConfig::questUnlockSummonX35);
    add("CHANGE_COLOR_DUNGEON_BUTTON_AD", RemoteConfig::changeColorDungeonButtonAd);
    add("SHOW_NOTI_MODE_ADS", RemoteConfig::showNotiModeRemainAds);
    return keys;
}

// Made before main, while every value is still its built-in default.
const std::vector<std::unique_ptr<RemoteKey>> allKeys = MakeKeys();

}  // namespace

const std::vector<std::unique_ptr<RemoteKey>>& RemoteKey::All() {
    return allKeys;
}
