#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"
#include "equipment/rings/ring_config.h"

class DataNode;

// Which text a language entry of the membership gives.
NAMED_ENUM(KeyTitleVipSweep, ConstTimeRemaining = 0, ConstVIPMembership, ConstMining, ConstRefresh, ConstRingLevel,
           Applied);

struct VipSweepKeyLanguage {
    void Read(const DataNode& in);
    std::string LocalizedString() const;

    KeyTitleVipSweep keyTitle = KeyTitleVipSweep::ConstTimeRemaining;
    TextKey keyId;
};

// One reward line of the pack or of the daily list. The tables that help choose its icon and frame while authoring
// (`m_rewardType`, `m_frameType`, with `DebugDropDown` and `DebugFrameDropDown`) are not the game's, which never uses
// them.
struct SweepRewardData {
    void Read(const DataNode& in);
    // The resource number; 21 to 23 are card tickets, 101 gems.
    int ResourceId() const;
    std::string LocalizedNameString() const;
    std::string LocalizedDescriptionString() const;

    std::string resourceId;
    std::string frameColor;
    SpriteName icon;
    SpriteName iconFrame;
    int amount = 0;
    TextKey nameLanguageId;
    TextKey descriptionLanguageId;
    std::string titleName;
    std::string description;
};

struct SweepDailyBonus {
    void Read(const DataNode& in);

    std::vector<SweepRewardData> dailyBonuses;
    int summonTalismanQuantity = 0;
    float bonusMining = 0;
    int legionFreeRefresh = 0;
    RingBonusByCharacter legionRingBonus;
};

// The VIP membership: how long it runs, what the pack holds and what it pays each day.
struct VipSweepConfig {
    void Read(const DataNode& in);
    std::string GetTitleLanguage(KeyTitleVipSweep keyTitle, const std::string& defaultTitle) const;

    std::vector<VipSweepKeyLanguage> keyLanguages;
    UnlockConditionType conditionType = UnlockConditionType::QuestCompleted;
    int conditionValue = 0;
    // Seconds, counted from the start of the day of the grant.
    int64_t timeRemaining = 0;
    std::vector<SweepRewardData> sweepRewardDatas;
    SweepDailyBonus dailyBonus;
};
