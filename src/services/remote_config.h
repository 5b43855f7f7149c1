#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/remote_records.h"

// The values that can be retuned without a release. Each is its built-in default until Wake, then what the device
// cached in the last run, then what this run fetched.
// Every value is static and one service serves the whole run, so it has no component of its own: the services' root
// keeps their node across scenes and wakes it, and the stage tables' default assets are named beside their keys.
class RemoteConfig {
public:
    // Puts the cached values in force and waits for the analytics start signal.
    static void Wake();
    static void OnInit();

    static inline bool FirstTimeFetched = false;

    static inline int flyingChestDuration = 60;
    static inline int flyingChestLifeTime = 10;
    static inline int flyingChestCoinMultiplier = 10;
    static inline std::vector<std::string> flyingChestGemReward = {"300", "1200"};
    static inline int welcomebackDuration = 600;
    static inline WelcomeBackCoinRateConfig welcombackCoinRateConfig;
    static inline std::string linkCommunity = "https://community.marrowfen.example/invite";
    static inline EventWeeklyLoginConfig eventWeeklyLoginConfig;
    static inline int questShowInAppRating = -1;
    static inline int flyingChestDurationNoAds = 360;
    static inline std::vector<std::string> iapDifficulty = {"-1", "1"};
    static inline EventBattlePassConfig eventBattlePassConfig;
    static inline bool ramadanDecor = false;
    static inline int questUnlockAutoSummon = 70;
    static inline QuestRemoteConfig questRemoteConfig;
    static inline CouponRemoteConfig couponRemoteConfig;
    static inline SeasonalHeroShopRemoteConfig seasonalHeroShopRemoteConfig;
    static inline CoinStageRemoteConfig coinStageRemoteConfig;
    static inline CoinStageRemoteConfig coinStageCustomRemoteConfig;
    static inline bool activateGiftCode = true;
    static inline std::string timeToLocalNotify = "18:00:00";
    static inline bool activateLogInAccount = false;
    static inline EnemyDataContainer enemyStatsRemoteConfig;
    static inline EnemyDataContainer enemyStatsCustomRemoteConfig;
    static inline BossDataContainer bossStatsRemoteConfig;
    static inline BossDataContainer bossStatsCustomRemoteConfig;
    static inline MainStatsContainer statsAttackRemoteConfig;
    static inline MainStatsContainer statsAspdRemoteConfig;
    static inline MainStatsContainer statsCriticalDamageRemoteConfig;
    static inline MainStatsContainer statsCriticalHitChanceRemoteConfig;
    static inline MainStatsContainer statsDoubleShotRemoteConfig;
    static inline MainStatsContainer statsHpRemoteConfig;
    static inline MainStatsContainer statsHpRecoveryRemoteConfig;
    static inline MainStatsContainer statsTripleShotRemoteConfig;
    static inline IAPConditionUnlockContainer iapConditionUnlockConfig;
    static inline int countShowSuggestLose = 3;
    static inline IAPShowSuggestLoseContainer iapShowSuggestLoseConfig;
    static inline IAPShowSuggestLoginContainer iapShowSuggestLoginConfig;
    static inline WatchAdsGetHeroContainer watchAdsGetHeroConfig;
    static inline int64_t iapLoginDuration = 3600;
    static inline int questActivateDifficultyArrowDungeon = 52;
    static inline float timeWaitCloseTutSummon = 2;
    static inline bool showOutlineMaskTut = true;
    static inline bool disableAllStatQuest2 = false;
    static inline int splashScreenId = 0;
    static inline float timeChangeUpgradeStep = 5;
    static inline int questDeactivateHandFightBoss = 40;
    static inline std::string activeMailRemoteConfig;
    static inline std::string defaultCharacter;
    static inline std::string firstIAPCharacter;
    static inline bool showCutsceneStart = false;
    static inline bool changeBlessingTimeCalculation = false;
    static inline bool changeBattleSpeedTimeCalculation = false;
    static inline int questShowButtonSetting = 3;
    static inline int questUnlockSummonX11 = 0;
    static inline int questUnlockSummonX35 = 0;
    static inline bool changeColorDungeonButtonAd = false;
    static inline bool showNotiModeRemainAds = false;

private:
    static void LoadLocalData();
    static void SetDefault();
    static void FetchDataAsync();
    static void FetchComplete();
    static void ParseData();
};
