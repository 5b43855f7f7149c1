#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/saved.h"
#include "rewards/welcome_back/welcome_back_config.h"

class RandomGenerator;

struct WelcomeBackConstant {
    static constexpr const char* KEY_WELCOME_BACK_START_TIME = "welcome-back-start-time";
    static constexpr const char* KEY_WELCOME_BACK_DISPLAY_START_TIME = "welcome-back-display-start-time";
    static constexpr const char* KEY_WELCOME_BACK_DISPLAY_COUNTDOWN_TIME = "welcome-back-display-countdown-time";
    static constexpr const char* KEY_WELCOME_BACK_BONUS_CD_START_TIME = "welcome-back-bonus-cd-start-time";
    static constexpr const char* KEY_WELCOME_BACK_BONUS_CD_TIME = "welcome-back-bonus-cd-time";
    // Time away is paid for twelve hours at most.
    static constexpr int MAX_REWARD_TIME = 43200;
    // The video bonus: twelve hours of coins and up to six weapons, then an hour's rest.
    static constexpr int BONUS_MINUTES = 720;
    static constexpr int BONUS_SLOTS = 6;
    // The bonus's rest, the popup's `m_bonusDuration`: the longest rest the cooldown reads from the save.
    static constexpr int BONUS_DURATION = 3600;
};

// Copies of one owned weapon: what its cell shows, and what is paid with the AbsenceReward raise.
struct WelcomeBackWeapon {
    std::string itemID;
    int shown = 0;
    int paid = 0;
};

// Idle earnings: when the rewarded time began, when the HUD button shows again, and the video bonus's rest.
// All times are seconds since 1970; a stored value of 0.5 or less is unset.
class WelcomeBackModel {
public:
    static inline const WelcomeBackConfig* config = nullptr;

    static inline Saved<double> welcomeBackStartTime{WelcomeBackConstant::KEY_WELCOME_BACK_START_TIME};
    static inline Saved<double> welcomeBackDisplayStartTime{WelcomeBackConstant::KEY_WELCOME_BACK_DISPLAY_START_TIME};
    static inline Saved<double> welcomeBackDisplayCountdownTime{
        WelcomeBackConstant::KEY_WELCOME_BACK_DISPLAY_COUNTDOWN_TIME};
    static inline Saved<double> welcomeBackBonusCooldownStartTime{
        WelcomeBackConstant::KEY_WELCOME_BACK_BONUS_CD_START_TIME};
    static inline Saved<double> welcomeBackBonusCooldownTime{WelcomeBackConstant::KEY_WELCOME_BACK_BONUS_CD_TIME};

    static void Init(const WelcomeBackConfig& welcomeConfig) { config = &welcomeConfig; }
    static void SetDisplayStartTime(double value) { welcomeBackDisplayStartTime.Set(value); }
    static void SetDisplayCountdownTime(double value) { welcomeBackDisplayCountdownTime.Set(value); }

    static bool IsSet(double stored) { return stored > 0.5; }

    // The stored start of the rewarded time, now when unset.
    static double RewardStart(double now);
    // Whole seconds from that start to now, 0 to twelve hours.
    static int RewardTime(double start, double now);
    static int RewardTime(double now) { return RewardTime(RewardStart(now), now); }
    // After a collect at that moment: the rewarded time starts again there, never before a start already stored.
    static void StartAgainAt(double collectTime);
    // The button's wait starts at that collect too.
    static void WaitFromCollect(double collectTime);
    // Seconds until the HUD button shows, from the stored wait (or a new one of `length` from now, stored).
    static double DisplaySecondsLeft(double now, double length);
    // Seconds of the bonus's rest left; storing the start of one that was booked without it.
    static double BonusSecondsLeft(double now);

    // The current stage's rate, and what the main reward pays for that many seconds away.
    static double CoinPerMinute();
    static double Coins(int rewardTime);
    static double BonusCoins() { return CoinPerMinute() * WelcomeBackConstant::BONUS_MINUTES; }

    // Different owned weapons of the band's rarities, in drawing order; `drawn` hears of each as its copies are set.
    using WeaponDrawn = std::function<void(const WelcomeBackWeapon&)>;
    static std::vector<WelcomeBackWeapon> DrawWeapons(const WelcomebackData& band, RandomGenerator& random,
                                                      const WeaponDrawn& drawn = {});
    static std::vector<WelcomeBackWeapon> DrawBonusWeapons(RandomGenerator& random, const WeaponDrawn& drawn = {});
};
