#pragma once

#include <string>
#include <vector>

#include "core/saved.h"
#include "engine/base/ordered_map.h"
#include "rewards/blessing/blessing_config.h"

struct BlessingConstant {
    static constexpr const char* KEY_BLESSING_LEVELS = "blessing-levels";
    static constexpr const char* KEY_BLESSING_TIMERS = "blessing-timers";
    static constexpr const char* KEY_BLESSING_VIP_LEVEL = "blessing-vip-level";
    static constexpr const char* KEY_FREE_BLESSING_CLAIMED = "free-blessing-claimed";
    static constexpr const char* KEY_AUTO_BLESSING = "auto-blessing";
    static constexpr const char* KEY_BLESSING_HAND = "blessing-hand";
    static constexpr int MAX_LEVEL = 29;
    static constexpr int MAX_VIP_LEVEL = 10;
    // No `DEFAULT_CLAIMED_FREE_BLESSINGS` ("-1", an entry that matches no type): an empty list claims nothing already.
};

// The blessings' activations and seconds left per type, the free claims, the VIP level and the automatic renewal.
class BlessingModel {
public:
    static inline const BlessingConfig* config = nullptr;

    static inline Saved<OrderedMap<int, int>> m_blessingAdCounter{BlessingConstant::KEY_BLESSING_LEVELS};
    static inline Saved<OrderedMap<int, int>> m_blessingTimers{BlessingConstant::KEY_BLESSING_TIMERS};
    static inline Saved<std::vector<std::string>> m_freeBlessingClaimed{BlessingConstant::KEY_FREE_BLESSING_CLAIMED};
    static inline Saved<int> m_vipLevel{BlessingConstant::KEY_BLESSING_VIP_LEVEL};
    static inline Saved<int> autoBlessingFlag{BlessingConstant::KEY_AUTO_BLESSING};
    static inline Saved<int> unlockHandShowed{BlessingConstant::KEY_BLESSING_HAND};

    static void Init(const BlessingConfig& blessingConfig);
    // Loading the saved state is this step alone: the store reads every key as it is used.
    static void InitEmptyData();

    static bool autoBlessing() { return autoBlessingFlag() == 1; }
    // The VIP level, 0 to 10. A damaged value reads clamped, and the next level up mends it.
    static int vipLevel();
    static int AdCounter(BlessingType type);
    static int Timer(BlessingType type);
    // Two activations by video or renewal make a level; a free claim does not count.
    static int GetBlessingLevel(BlessingType type);
    static bool BlessingActivating(BlessingType type) { return Timer(type) > 0; }
    static bool IsFreeClaimed(BlessingType type);
    // The bonus in percent of the type at its level now.
    static float CurrentValue(BlessingType type);
    static float GetVIPAttackByLevel(int level);
    static float GetVIPHPByLevel(int level);
    // Videos counted towards the current VIP level, and the videos it needs for the next.
    static int VIPProgress();
    static int VIPNeed();

    static void UpdateAdCounter(int type, int delta);
    static void UpdateBlessingTimer(int type, int delta);
    static void ClaimFreeBlessing(int type);
    static void LevelUpVIP() { m_vipLevel.Set(vipLevel() + 1); }
    static void ActiveAutoBlessing() { autoBlessingFlag.Set(1); }
};
