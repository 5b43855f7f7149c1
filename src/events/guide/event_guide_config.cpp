#include "events/guide/event_guide_config.h"

#include "engine/assets/data_node.h"

void EventGuideRewardType::Read(const DataNode& in) {
    in.Optional("name", name);
    in.Field("rewardType", rewardType);
    in.Optional("description", description);
    in.Field("icon", icon);
}

void EventGuideQuestData::Read(const DataNode& in) {
    in.Optional("nameInspector", nameInspector);
    // A stage value below the first stage is passed from the start, as that of the first stage is.
    in.Field("requirementValue", requirementValue);
    in.Field("rewardType", rewardType);
    in.Field("rewardAmount", rewardAmount);
    // A negative reward would take from the player what the goal shows as paid.
    in["rewardAmount"].Require(rewardAmount >= 0, "must not be negative");
    in.Optional("hasUnlockFeature", hasUnlockFeature);
    in.Optional("icon", icon);
    in.Optional("localeFeatureNameKey", localeFeatureNameKey);
    in.Optional("isRewardPremium", isRewardPremium);
}

void EventGuidePremiumRewardData::Read(const DataNode& in) {
    in.Field("rewardType", rewardType);
    in.Field("rewardAmount", rewardAmount);
    in.Optional("frameColorReward", frameColorReward);
}

void EventGuideConfig::Read(const DataNode& in) {
    in.Field("rewardTypes", rewardTypes);
    in.Field("questDatas", questDatas);
    // With no goal none could unlock last, so the countdown would never start and the guide never end.
    in["questDatas"].Require(!questDatas.empty(), "the guide holds at least one goal");
    in.Optional("premiumRewardDatas", premiumRewardDatas);
    in.Field("timeRemaining", timeRemaining);
}
