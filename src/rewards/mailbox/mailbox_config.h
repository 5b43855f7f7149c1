#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

// How often and how a mail pays: once for good, once a day, once a day after a video, or when a notice is read.
NAMED_ENUM(MailBoxPropertyType, None = 0, Once, Free, Ads, Notice);
NAMED_ENUM(MailBoxRewardPropertyType, None = 0, Gem, GoldRushTicket, BossRushTicket, LowMagicBox, AdvancedMagicBox,
           EpicMagicBox, LegendaryMagicBox);

// The icon of one kind of mail reward.
struct MailBoxRewardType {
    void Read(const DataNode& in);

    MailBoxRewardPropertyType rewardType = MailBoxRewardPropertyType::None;
    SpriteName icon;
};

// One mail; its id keys it in every saved record.
struct MailBoxData {
    void Read(const DataNode& in);

    bool useRemoteConfig = false;
    std::string id;
    std::string name;
    MailBoxPropertyType mailType = MailBoxPropertyType::None;
    MailBoxRewardPropertyType rewardType = MailBoxRewardPropertyType::None;
    int rewardAmount = 0;
    std::string titleMail;
    TextKey localeTitleKey;
    UnlockConditionType conditionType = UnlockConditionType::Difficulty;
    int conditionValue = 0;
    std::string description;
    TextKey localeDescriptionKey;
};

// The mails, in the order they are listed, and how long a read notice stays.
struct MailBoxConfig {
    void Read(const DataNode& in);

    std::vector<MailBoxRewardType> rewardTypes;
    std::vector<MailBoxData> mailDatas;
    // Seconds a notice stays listed after it was read.
    float timeRemaining = 0;
};
