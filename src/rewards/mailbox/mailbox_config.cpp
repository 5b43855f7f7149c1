#include "rewards/mailbox/mailbox_config.h"

#include <algorithm>
#include <set>

#include "engine/assets/data_node.h"

void MailBoxRewardType::Read(const DataNode& in) {
    in.Field("rewardType", rewardType);
    in.Field("icon", icon);
}

void MailBoxData::Read(const DataNode& in) {
    in.Optional("useRemoteConfig", useRemoteConfig);
    in.Field("id", id);
    in.Optional("name", name);
    in.Field("mailType", mailType);
    in.Field("rewardType", rewardType);
    in.Optional("rewardAmount", rewardAmount);
    in.Optional("titleMail", titleMail);
    in.Field("localeTitleKey", localeTitleKey);
    in.Optional("conditionType", conditionType);
    in.Optional("conditionValue", conditionValue);
    in.Optional("description", description);
    in.Optional("localeDescriptionKey", localeDescriptionKey);
    // Written by hand and never saved by the game, so a mail without an id is refused rather than given a made-up one:
    // an id drawn anew at each start would lose the record of its collection, and the mail would pay again.
    in.Require(!id.empty(), "needs an id");
    // An id holding a separator would split its entry of the saved lists apart, and its collection would be lost.
    in.Require(
        id.find(',') == std::string::npos && id.find(':') == std::string::npos && id.find(';') == std::string::npos,
        "keeps its id free of the separators of the saved lists");
}

void MailBoxConfig::Read(const DataNode& in) {
    in.Field("rewardTypes", rewardTypes);
    in.Field("mailDatas", mailDatas);
    in.Field("timeRemaining", timeRemaining);
    std::set<std::string> ids;
    for (const MailBoxData& mail : mailDatas) {
        in["mailDatas"].Require(ids.insert(mail.id).second, "gives every mail its own id");
        const bool hasIcon = mail.rewardType == MailBoxRewardPropertyType::None ||
                             std::ranges::any_of(rewardTypes, [&](const MailBoxRewardType& type) {
                                 return type.rewardType == mail.rewardType;
                             });
        in["rewardTypes"].Require(hasIcon, "has an icon for every reward a mail pays");
    }
}
