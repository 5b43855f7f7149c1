#pragma once

#include <cstdint>
#include <string>

#include "core/saved.h"
#include "rewards/vip_sweep/vip_sweep_config.h"

struct VipSweepConstant {
    static constexpr const char* TITLE_VIP_SWEEP = "VIP Membership";
    static constexpr const char* START_VIP_SWEEP = "start-vip-sweep";
    static constexpr const char* CLAIM_DAILY_VIP_SWEEP = "claim-daily-vip-sweep";
    static constexpr const char* TALISMAN_SUMMON_VIP_SWEEP = "talisman-summon-vip-sweep";
};

// The VIP membership's state. Other features ask hasBoughtVipSweep for their extras while it runs.
class VipSweepModel {
public:
    static inline const VipSweepConfig* config = nullptr;

    // The end of the membership, in ticks; 0 when it was never bought.
    static inline Saved<int64_t> startVipSweep{VipSweepConstant::START_VIP_SWEEP};
    // 1 once today's daily list is paid, 0 after the roll-over; read and written through hasClaimVipSweep. Kept as
    // text: saves of earlier versions wrote a paid day as "True", which a number would read as unpaid.
    static inline Saved<std::string> claimDailyVipSweep{VipSweepConstant::CLAIM_DAILY_VIP_SWEEP};
    // Free VIP talisman summons left today.
    static inline Saved<int> talismanSummonQuantity{VipSweepConstant::TALISMAN_SUMMON_VIP_SWEEP};

    static void Init(const VipSweepConfig& vipConfig) { config = &vipConfig; }

    // Whether today's daily list is paid: the flag holds 1; any other value means not paid.
    static bool hasClaimVipSweep();
    // Writes the flag as 1 or 0.
    static void hasClaimVipSweep(bool paid);
    // Runs up to and including its end tick.
    static bool hasBoughtVipSweep();
    // Whole seconds of the running membership left; never more than a term, even with the clock set back.
    static int64_t SecondsLeft();
    // Whether the play modes may be swept.
    static bool unlockSweep();

    static void UpdateVipSweep();
    static void RenewDailyBonuses();
    static void UpdateDailyBonuses(int amount);
    static void UpdateTalismanSummon(int amount);
};
