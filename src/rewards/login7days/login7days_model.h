#pragma once

#include <optional>

#include "core/saved.h"
#include "rewards/login7days/login7days_config.h"
#include "rewards/reward.h"

struct Login7DaysConstant {
    static constexpr int LIMIT_LOGIN_DAYS = 7;
    static constexpr const char* USER_DATA_LOGIN_7_DAYS = "login-7-days";
    static constexpr const char* USER_DATA_CLAIM_CURRENT_DAY = "claim-current-day";
};

// The seven-day login track: how many days were claimed, and whether today's reward waits.
class Login7DaysModel {
public:
    static inline const Login7DaysConfig* config = nullptr;

    // Days claimed, which is also the index of the next day to claim: 0 to 7.
    static inline Saved<int> currentLogin{Login7DaysConstant::USER_DATA_LOGIN_7_DAYS};
    // Today's reward may be claimed: stored as 1, and 0 once it is claimed.
    static inline Saved<bool> isRewardReady{Login7DaysConstant::USER_DATA_CLAIM_CURRENT_DAY};
    // The day claimed last, until the panel has shown what it gave.
    static inline std::optional<Login7DaysData> currentDataReward;

    static void Init(const Login7DaysConfig& loginConfig) { config = &loginConfig; }

    // Pays the day that waits and moves the track on.
    static void UpdateRewardLogin7Days();
    static void ClaimRewardLogin7Days(int dayIndex);
};

// The track's door into the core. Its plain forwarders are left out: the panel calls the facade itself.
class Login7DaysBridge {
public:
    // Books a weapon's owned effect when it is new, then collects the copies.
    static void CollectionWeapon(const std::string& weaponId, int amount);
};
