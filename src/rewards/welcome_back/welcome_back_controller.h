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

    // Measures the time away now (the popup's `CalculateRewardTime` and all that follows from it); the weapons are
    // drawn from a generator seeded by that moment. The band they come from is looked up here and let go, so the
    // popup keeps no `m_welcomebackData`.
    static WelcomeBackReward Measure(double now);
    // The bonus panel's coins (`InitCoin`) and weapons.
    static WelcomeBackBonus MeasureBonus(double now);

    // Pays coins and weapons, and starts the button's wait at the moment the reward was measured.
    static void Collect(const WelcomeBackReward& reward);
    // Once the popup has closed or shown its bonus: the rewarded time starts again from the moment the reward was
    // measured, never before a start already stored, and the pass counts the collect.
    static void StartAgain(const WelcomeBackReward& reward);
    // Pays the bonus and begins its hour of rest; then tells the popup.
    static void CollectBonus(const WelcomeBackBonus& bonus, double now);
};
