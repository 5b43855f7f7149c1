#include "rewards/invite_friend/invite_friend_config.h"

#include <algorithm>

#include "engine/assets/data_node.h"

void InviteFriendData::Read(const DataNode& in) {
    in.Field("indexRef", indexRef);
    in.Field("rewardType", rewardType);
    in.Optional("heroID", heroID);
    in.Optional("rewardAmount", rewardAmount);
    // A hero milestone that names no hero would spend its one claim and pay nobody.
    in.Require(rewardType != InviteFriendRewardType::Hero || !heroID.empty(), "names the hero of a hero milestone");
}

void InviteFriendReward::Read(const DataNode& in) {
    in.Field("name", name);
    in.Field("rewardType", rewardType);
    in.Optional("description", description);
    in.Field("icon", icon);
}

void InviteFriendConfig::Read(const DataNode& in) {
    in.Field("inviteFriendDatas", inviteFriendDatas);
    in.Field("rewardDatas", rewardDatas);
    // The cells and the reward display take their icons from the reward entries: a milestone whose type has none
    // would read its icon through nothing and crash the invite screen.
    for (const InviteFriendData& milestone : inviteFriendDatas) {
        const bool described = std::ranges::any_of(
            rewardDatas, [&](const InviteFriendReward& reward) { return reward.rewardType == milestone.rewardType; });
        in["rewardDatas"].Require(described, "describes every reward type that a milestone pays");
    }
}
