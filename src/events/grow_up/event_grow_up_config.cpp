#include "events/grow_up/event_grow_up_config.h"

#include "engine/assets/data_node.h"

void EventGrowUpQuestType::Read(const DataNode& in) {
    in.Field("questType", questType);
    in.Optional("description", description);
    in.Field("localeQuestDesKey", localeQuestDesKey);
}

void EventGrowUpRewardType::Read(const DataNode& in) {
    in.Optional("name", name);
    in.Field("rewardType", rewardType);
    in.Optional("description", description);
    in.Field("icon", icon);
}

void EventGrowUpQuestData::Read(const DataNode& in) {
    // None and All are kinds that nothing reports: such a quest counts nothing, and is met at once only when it asks
    // for nothing.
    in.Field("questType", questType);
    in.Field("requirementValue", requirementValue);
    // The row clamps its shown count between 0 and the requirement: a negative requirement would leave that clamp no
    // range, and its result undefined.
    in["requirementValue"].Require(requirementValue >= 0, "must not be negative");
    in.Field("rewardType", rewardType);
    in.Field("rewardAmount", rewardAmount);
    // A negative reward would take from the player what the quest shows as paid.
    in["rewardAmount"].Require(rewardAmount >= 0, "must not be negative");
}

void EventGrowUpConfig::Read(const DataNode& in) {
    in.Field("questTypes", questTypes);
    in.Field("rewardTypes", rewardTypes);
    in.Field("questDatas", questDatas);
    // An empty chain could never be finished: it would stay open with nothing to claim.
    in["questDatas"].Require(!questDatas.empty(), "the chain holds at least one quest");
    in.Field("characterIdTarget", characterIdTarget);
}
