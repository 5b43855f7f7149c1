#include "rewards/mailbox/mailbox_controller.h"

#include <cctype>
#include <cstdint>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/scene/node.h"
#include "relics/magic_items/magic_item_controller.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/reward_grant.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

namespace {

// Gems through the facade, with their report when the mail names a source; tickets through the hub with the counter
// tween; magic boxes through the magic items. The resources fly in from the reward's icon.
void PayReward(const Reward& reward, const Ref<Node>& origin, std::optional<CostCenterItemSource> gemSource) {
    if (reward.kind == RewardKind::MagicBox) {
        MagicItemController::ClaimBox(reward.magicBox, reward.amount);
    } else {
        if (reward.resource == ResourceType::Gem) {
            ModuleBridge::UpdateGem(static_cast<float>(reward.amount));
            if (gemSource) TrackingManager::ResourceSourceCostCenterV2("gem", reward.amount, *gemSource);
        } else {
            GameController::UpdateResource(reward.resource, reward.amount, /*tweenResourceDisplay=*/true);
        }
        // With no icon to fly from nothing flies: reading its position would crash.
        if (origin) {
            GameController::UpdateResourceUI(reward.resource, origin->position(), reward.amount, nullptr,
                                             CurrencyEffectPosition::Zone2);
        }
    }
    // A mail paid while the save gate waits would be lost to a game closed before it opens.
    RewardGrant::SaveWithThisFrame();
}

}  // namespace

void MailBoxController::UpdateMailDailyReceived(const std::string& id) {
    MailBoxModel::UpdateMailDailyReceived(id);
    updateMailDailyReceivedEvent.Raise(id);
}

void MailBoxController::UpdateMailOneTimeReceived(const std::string& id, int64_t value) {
    MailBoxModel::UpdateMailOneTimeReceived(id, value);
    updateMailOneTimeReceivedEvent.Raise(id, value);
}

void MailBoxController::RenewAllMailDaily() {
    MailBoxModel::RenewAllMailDaily();
    renewAllMailEvent.Raise();
}

void MailBoxController::DelRead() {
    delReadEvent.Raise();
}

void MailBoxController::ReceiveAll() {
    receiveAllEvent.Raise();
}

bool MailBoxController::ListMail(const MailBoxData& mail, DateTime now) {
    if (MailBoxModel::IsSwitchedOn(mail) && MailBoxModel::IsUnlocked(mail) && MailBoxModel::IsExpired(mail, now))
        UpdateMailOneTimeReceived(mail.id, 0);
    return MailBoxModel::IsListed(mail, now);
}

std::vector<const MailBoxData*> MailBoxController::ListMails(DateTime now) {
    std::vector<const MailBoxData*> listed;
    for (const MailBoxData& mail : MailBoxModel::config->mailDatas) {
        if (ListMail(mail, now)) listed.push_back(&mail);
    }
    return listed;
}

std::string MailBoxController::AdPlacement(MailBoxRewardPropertyType type) {
    std::string placement = "WATCH_AD_MAIL_";
    for (const char letter : NameOf(type))
        placement += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return placement;
}

void MailBoxController::Pay(const MailBoxData& mail, const Ref<Node>& origin) {
    const std::optional<Reward> reward = MailBoxModel::RewardOf(mail.rewardType, mail.rewardAmount);
    if (!reward) return;
    PayReward(
        *reward, origin,
        mail.mailType == MailBoxPropertyType::Ads ? CostCenterItemSource::mail_ad : CostCenterItemSource::mail_free);
}

void MailBoxController::Receive(const MailBoxData& mail, Ref<Node> origin, std::string claimSound) {
    switch (mail.mailType) {
        case MailBoxPropertyType::Once:
            SoundManager::PlaySound(claimSound);
            Pay(mail, origin);
            UpdateMailOneTimeReceived(mail.id, 0);
            return;
        case MailBoxPropertyType::Free:
            SoundManager::PlaySound(claimSound);
            Pay(mail, origin);
            UpdateMailDailyReceived(mail.id);
            return;
        case MailBoxPropertyType::Ads: {
            // The mail is copied: the video's end may come after the list that held it is gone. A mail collected
            // meanwhile, by another video or at once when the game turned ad-free, is not paid a second time.
            const auto collect = [mail, origin, claimSound] {
                if (MailBoxModel::IsDailyReceived(mail.id)) return;
                SoundManager::PlaySound(claimSound);
                Pay(mail, origin);
                UpdateMailDailyReceived(mail.id);
            };
            if (MainModel::removeAd()) return collect();
            AdsManager::ShowVideoReward(AdPlacement(mail.rewardType), collect);
            return;
        }
        default: return;
    }
}

bool MailBoxController::ReadNotice(const MailBoxData& mail, DateTime now, Ref<Node> origin,
                                   const std::function<void()>& booked) {
    if (MailBoxModel::OneTimeRecord(mail.id)) return false;
    const DateTime expiry = now.AddSeconds(MailBoxModel::config->timeRemaining);
    // In 64 bits: an expiry past January 2038 neither wraps nor expires at once.
    UpdateMailOneTimeReceived(mail.id, (expiry - DateTime::Epoch()).ticks / TimeSpan::TICKS_PER_SECOND);
    if (booked) booked();
    // Every kind pays, magic boxes too: a notice is never used up for nothing.
    const std::optional<Reward> reward = MailBoxModel::RewardOf(mail.rewardType, mail.rewardAmount);
    if (!reward) return false;
    PayReward(*reward, origin, std::nullopt);
    return true;
}
