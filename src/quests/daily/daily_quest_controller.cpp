#include "quests/daily/daily_quest_controller.h"

#include "rewards/reward_grant.h"

namespace {

// Every kind that a row can show is paid, as its own resource: a claim that showed its reward and then paid nothing
// would be a claim lost.
std::optional<ResourceType> ResourceOf(QuestRewardType type) {
    switch (type) {
        case QuestRewardType::Coin: return ResourceType::Coin;
        case QuestRewardType::Gem: return ResourceType::Gem;
        case QuestRewardType::BossRushTicket: return ResourceType::BossRushTicket;
        case QuestRewardType::GoldRushTicket: return ResourceType::GoldRushTicket;
        case QuestRewardType::VillageRaidTicket: return ResourceType::VillageRaidTicket;
        case QuestRewardType::BullDemonKingTicket: return ResourceType::DwarvenKingTicket;
        case QuestRewardType::Tear: return ResourceType::Tear;
        case QuestRewardType::HeartGem: return ResourceType::HeartGem;
        case QuestRewardType::Clockwork: return ResourceType::Clockwork;
        case QuestRewardType::CrystalBall: return ResourceType::CrystalBall;
        case QuestRewardType::EXPShard: return ResourceType::EXPShard;
        case QuestRewardType::MineCube: return ResourceType::MineCube;
        case QuestRewardType::Fork: return ResourceType::Fork;
        case QuestRewardType::TraitPoint: return ResourceType::TraitPoint;
        default: return std::nullopt;
    }
}

}  // namespace

void DailyQuestController::UpdateCollectDailyQuest(int questType, int amount) {
    DailyQuestModel::UpdateCollectQuest(std::to_string(questType), amount);
    onUpdateCollectQuestEvent.Raise(questType);
}

void DailyQuestController::CompletedQuest(const std::string& questId) {
    DailyQuestModel::UpdateCompleteQuest(questId);
    onUpdateCompleteDailyQuestEvent.Raise();
}

void DailyQuestController::RenewAllDailyQuest() {
    DailyQuestModel::RenewAllQuest();
    onRenewAllDailyQuestEvent.Raise();
}

std::optional<Reward> DailyQuestController::RewardOf(const DailyQuestData& quest) {
    // The table gives every quest its reward kind; a kind that is no resource pays nothing here. Every resource pays,
    // coins among them: a row that shows its coins would otherwise be claimed for nothing.
    const QuestReward& kind = *DailyQuestModel::GetRewardDailyQuest(quest.rewardId);
    const std::optional<ResourceType> resource = ResourceOf(kind.rewardType);
    if (!resource) return std::nullopt;
    Reward reward = Reward::Of(*resource, quest.rewardAmount);
    // Gems and coins are booked to the free list or to the videos.
    reward.source = quest.bonus() ? CostCenterItemSource::dailyquest_ad : CostCenterItemSource::dailyquest_free;
    return reward;
}

bool DailyQuestController::CanClaimQuest(const std::string& questId) {
    const DailyQuestData* quest = DailyQuestModel::GetQuestDataDailyQuest(questId);
    // Asked again here, as a video's reward may come after the day's roll-over has emptied the claims and counts or
    // after a second tap has claimed the row: it pays only a quest that is still open and reached.
    // A row on the popup's list pays even if its unlock has lapsed since (a lost stage takes the current stage back).
    if (!quest || DailyQuestModel::IsClaimed(questId) || !DailyQuestModel::Reached(*quest)) return false;
    // Not false with a table that loads, which refuses a reward that pays nothing.
    return RewardOf(*quest).has_value();
}

bool DailyQuestController::ClaimQuest(const std::string& questId, const Ref<Node>& origin) {
    // Asked again for any caller: a quest claimed already or not yet reached would be paid twice or for nothing.
    if (!CanClaimQuest(questId)) return false;
    const std::optional<Reward> reward = RewardOf(*DailyQuestModel::GetQuestDataDailyQuest(questId));

    // The popup counts the claim as one more completed daily quest, for the day's list and for the pass, as it hears
    // of it.
    CompletedQuest(questId);
    UpdateDailyQuest();

    RewardOptions options;
    options.origin = origin;
    RewardGrant::Pay(*reward, options);
    return true;
}
