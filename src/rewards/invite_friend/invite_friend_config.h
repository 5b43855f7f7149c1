#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

NAMED_ENUM(InviteFriendRewardType, None = 0, Gem, LargeSummonBox, MegaSummonBox, BossRushTicket, GoldRushTicket,
           VillageRaidTicket, DwarvenKingTicket, LegionTicket, UndeadRoomTicket, IdleGold, Pickaxe, Hero, RemoveAds);

// One milestone of the referral track: reached when the referral count attains indexRef, then claimable once.
struct InviteFriendData {
    void Read(const DataNode& in);

    int indexRef = 0;
    InviteFriendRewardType rewardType = InviteFriendRewardType::None;
    std::string heroID;
    int rewardAmount = 0;
};

// How one kind of milestone reward is named and drawn.
struct InviteFriendReward {
    void Read(const DataNode& in);

    TextKey name;
    InviteFriendRewardType rewardType = InviteFriendRewardType::None;
    TextKey description;
    SpriteName icon;
};

struct InviteFriendConfig {
    void Read(const DataNode& in);

    // In display order.
    std::vector<InviteFriendData> inviteFriendDatas;
    std::vector<InviteFriendReward> rewardDatas;
};
