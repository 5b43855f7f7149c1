/*
 * Answers which mails show, which wait to be collected and what each pays, from the mail table and
 * two saved records keyed by mail id. The daily list holds ids until the next renewal, while the
 * one-time map holds a number per id that decides whether a mail is new, still counting down or
 * gone. Nothing here raises events, so changes that the rows must see go through
 * MailBoxController. Init has to run before GetRewardType or CheckNoti, which read the table
 * through `config`.
 */
#include "rewards/mailbox/mailbox_model.h"

#include <algorithm>

#include "core/game_utils.h"
#include "engine/base/restart.h"
#include "services/remote_config.h"

namespace {

// The table belongs to the loader, which a restart empties.
const OnRestart reset{[] { MailBoxModel::config = nullptr; }};

}  // namespace

void MailBoxModel::UpdateMailDailyReceived(const std::string& id) {
    // An id added twice does no harm: lookups only ask whether it is present, and the renewal
    // clears the whole list.
    mailDailyReceived.Edit([&](auto& ids) { ids.push_back(id); });
}

void MailBoxModel::UpdateMailOneTimeReceived(const std::string& id, int64_t value) {
    // Overwrites an earlier record, which is how a read notice goes from its expiry stamp to 0.
    mailOneTimeReceived.Edit([&](auto& records) { records[id] = value; });
}

void MailBoxModel::RenewAllMailDaily() {
    mailDailyReceived.InMemory().clear();
    flagFirstOpen.Set(false);
    mailDailyReceived.Save();
}

void MailBoxModel::UpdateFirstOpen() {
    if (!flagFirstOpen()) flagFirstOpen.Set(true);
}

// The pointer leads into the loaded table, so it must not outlive it. Null means the kind has no
// icon entry, and callers must check for it.
const MailBoxRewardType* MailBoxModel::GetRewardType(MailBoxRewardPropertyType type) {
    const auto found = std::ranges::find(config->rewardTypes, type, &MailBoxRewardType::rewardType);
    return found == config->rewardTypes.end() ? nullptr : &*found;
}

bool MailBoxModel::IsSwitchedOn(const MailBoxData& mail) {
    return !mail.useRemoteConfig || RemoteConfig::activeMailRemoteConfig.find(mail.id) != std::string::npos;
}

bool MailBoxModel::IsUnlocked(const MailBoxData& mail) {
    return GameUtils::CheckUnlocked(mail.conditionType, mail.conditionValue);
}

bool MailBoxModel::IsDailyReceived(const std::string& id) {
    return std::ranges::find(mailDailyReceived(), id) != mailDailyReceived().end();
}

std::optional<int64_t> MailBoxModel::OneTimeRecord(const std::string& id) {
    const auto& records = mailOneTimeReceived();
    const auto found = records.find(id);
    if (found == records.end()) return std::nullopt;
    return found->second;
}

bool MailBoxModel::IsExpired(const MailBoxData& mail, DateTime now) {
    const std::optional<int64_t> record = OneTimeRecord(mail.id);
    // The expiry second itself counts as expired: with a record of 1000, a notice is alive at 999
    // and expired at 1000. A 0 is not an expiry, so a mail already gone is not expired again.
    return record && *record != 0 && !(DateTime::FromEpochSeconds(*record) > now);
}

bool MailBoxModel::IsListed(const MailBoxData& mail, DateTime now) {
    if (!IsSwitchedOn(mail) || !IsUnlocked(mail)) return false;
    if (mail.mailType != MailBoxPropertyType::Once && mail.mailType != MailBoxPropertyType::Notice)
        return !IsDailyReceived(mail.id);
    const std::optional<int64_t> record = OneTimeRecord(mail.id);
    if (!record) return true;
    // A read notice stays listed until its stamp passes, whereas 0 hides the mail for good.
    return *record != 0 && !IsExpired(mail, now);
}

int MailBoxModel::CheckNoti() {
    for (const MailBoxData& mail : config->mailDatas) {
        if (!IsSwitchedOn(mail) || !IsUnlocked(mail)) continue;
        switch (mail.mailType) {
            case MailBoxPropertyType::Free:
                if (!IsDailyReceived(mail.id)) return 0;
                break;
            case MailBoxPropertyType::Once:
            case MailBoxPropertyType::Notice:
                // Any record silences the mark, so a read notice still listed no longer counts as
                // waiting.
                if (!OneTimeRecord(mail.id)) return 0;
                break;
            default: break;
        }
    }
    for (const MailBoxData& mail : config->mailDatas) {
        if (mail.mailType != MailBoxPropertyType::Ads) continue;
        if (!IsUnlocked(mail)) return -1;
        if (!IsDailyReceived(mail.id)) return 1;
    }
    return -1;
}

std::optional<Reward> MailBoxModel::RewardOf(MailBoxRewardPropertyType type, int amount) {
    const auto box = [&](MIBoxType kind) {
        return Reward{.kind = RewardKind::MagicBox, .amount = amount, .magicBox = kind};
    };
    switch (type) {
        case MailBoxRewardPropertyType::Gem: return Reward::Of(ResourceType::Gem, amount);
        case MailBoxRewardPropertyType::GoldRushTicket: return Reward::Of(ResourceType::GoldRushTicket, amount);
        case MailBoxRewardPropertyType::BossRushTicket: return Reward::Of(ResourceType::BossRushTicket, amount);
        case MailBoxRewardPropertyType::LowMagicBox: return box(MIBoxType::Low);
        case MailBoxRewardPropertyType::AdvancedMagicBox: return box(MIBoxType::Advanced);
        case MailBoxRewardPropertyType::EpicMagicBox: return box(MIBoxType::Epic);
        case MailBoxRewardPropertyType::LegendaryMagicBox: return box(MIBoxType::Legendary);
        // Without a reward the callers pay nothing.
        default: return std::nullopt;
    }
}
