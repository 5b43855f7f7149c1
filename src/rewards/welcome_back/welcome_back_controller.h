#pragma once

#include <vector>

#include "engine/base/event.h"
#include "rewards/welcome_back/welcome_back_model.h"

// What one showing of the welcome-back popup pays, measured as it opened.
struct WelcomeBackReward {
    double collectTime = 0;
    int rewardTime = 0;
    double coinPerMinute = 0;
    double coin = 0;
    std::vector<WelcomeBackWeapon> weapons;
};

struct WelcomeBackBonus {
    double coin = 0;
    std::vector<WelcomeBackWeapon> weapons;
};

// Pays idle earnings and the video bonus, each in one step with what it books.
class WelcomeBackController {
public:
    // The bonus panel closed; true when its reward was claimed.
    static inline Event<bool> claimBonusEvent;

    static void ClaimBonus(bool claimed) { claimBonusEvent.Raise(claimed); }

    // Measures the time away now (the popup's `CalculateRewardTime`): the reward's moment and its seconds.
    static WelcomeBackReward MeasureTime(double now);
    // The weapons of the measured time, drawn from a generator seeded by its moment; `drawn` hears of each in drawing
    // order. The band they come from is looked up here and let go, so the popup keeps no `m_welcomebackData`.
    static void DrawWeapons(WelcomeBackReward& reward, const WelcomeBackModel::WeaponDrawn& drawn = {});
    // The coins of the measured time at the current stage's rate.
    static void CountCoins(WelcomeBackReward& reward);
    // All three in the popup's order.
    static WelcomeBackReward Measure(double now);
    // The bonus panel's weapons, drawn from a generator seeded by that moment, and the whole bonus with its coins.
    static std::vector<WelcomeBackWeapon> DrawBonusWeapons(double now, const WelcomeBackModel::WeaponDrawn& drawn = {});
    static WelcomeBackBonus MeasureBonus(double now);

    // Pays coins and weapons, and starts the button's wait at the moment the reward was measured.
    static void Collect(const WelcomeBackReward& reward);
    // Once the popup has closed or shown its bonus: the rewarded time starts again from the moment the reward was
    // measured, never before a start already stored, and the pass counts the collect.
    static void StartAgain(const WelcomeBackReward& reward);
    // Pays the bonus; then tells the popup, which counts it and begins its hour of rest.
    static void CollectBonus(const WelcomeBackBonus& bonus);
};
