#include "events/guide/event_guide_controller.h"

#include "castle/cards/castle_controller.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/scene/node.h"
#include "events/guide/event_guide_model.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"
#include "services/tracking_manager.h"

namespace {

// A goal's pay by its type, then its icons from the reward box to the box's container.
void PayQuestReward(const Reward& reward, const RewardOptions& options) {
    if (reward.kind == RewardKind::RewardBox) return GameController::ShowResultBoxSummon(reward.rewardBox);
    ResourceType flown = reward.resource;
    double amount = reward.amount;
    switch (reward.resource) {
        case ResourceType::Gem:
            ModuleBridge::UpdateGem(static_cast<float>(amount));
            TrackingManager::ResourceSourceCostCenterV2("gem", amount, *reward.source);
            break;
        case ResourceType::CardPickaxeTicket:
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, reward.amount);
            break;
        case ResourceType::IdleGold:
            flown = ResourceType::Coin;
            amount = RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage()) *
                     reward.amount * 60 * (MainModel::totalStats[PlayerStats::AbsenceReward] / 100 + 1);
            GameController::UpdateTotalCoin(amount);
            TrackingManager::ResourceSourceCostCenterV2("coin", amount, *reward.source);
            break;
        default: GameController::UpdateResource(reward.resource, amount, /*tweenResourceDisplay=*/true); break;
    }
    // A cell with no reward box flies nothing: reading its position would crash.
    if (!options.origin) return;
    const auto landing = options.landing.find(flown);
    std::optional<Vec2> end;
    if (landing != options.landing.end() && landing->second) end = landing->second->position();
    GameController::UpdateResourceUI(flown, options.origin->position(), end, amount, nullptr,
                                     CurrencyEffectPosition::Zone2);
}

}  // namespace

std::optional<Reward> EventGuideController::RewardOf(EventGuideRewardPropertyType type, int amount, bool premium) {
    using T = EventGuideRewardPropertyType;
    const auto resource = [amount](ResourceType kind) { return Reward::Of(kind, amount); };
    switch (type) {
        case T::Gem: {
            Reward gems = resource(ResourceType::Gem);
            gems.source = premium ? CostCenterItemSource::iap_guide_premium_reward : CostCenterItemSource::event_guide;
            return gems;
        }
        case T::Card: return resource(ResourceType::CardPickaxeTicket);
        case T::Tear: return resource(ResourceType::Tear);
        case T::Elixir: return resource(ResourceType::Elixir);
        // One box, whatever the amount says.
        case T::SummonBox: return Reward{.kind = RewardKind::RewardBox, .rewardBox = BoxSummonType::SummonBox};
        case T::LargeSummonBox:
            return Reward{.kind = RewardKind::RewardBox, .rewardBox = BoxSummonType::LargeSummonBox};
        case T::MegaSummonBox: return Reward{.kind = RewardKind::RewardBox, .rewardBox = BoxSummonType::MegaSummonBox};
        case T::VillageRaidKey: return resource(ResourceType::VillageRaidTicket);
        case T::DwarvenKingKey: return resource(ResourceType::DwarvenKingTicket);
        case T::LegionKey: return resource(ResourceType::LegionTicket);
        case T::UndeadKey: return resource(ResourceType::SecretUndeadRoomTicket);
        case T::HeartGem: return resource(ResourceType::HeartGem);
        case T::Clockwork: return resource(ResourceType::Clockwork);
        // Hours of idle income at the current stage.
        case T::IdleGold: {
            Reward gold = resource(ResourceType::IdleGold);
            gold.source = CostCenterItemSource::event_guide;
            return gold;
        }
        case T::None: break;
    }
    return std::nullopt;
}

std::optional<Reward> EventGuideController::PassRewardOf(const EventGuidePremiumRewardData& row) {
    // The pass's legion and undead room keys are paid as held tickets, as the goals pay them, not as entries of the
    // day: the next day's renewal sets the day's entries anew, and would wipe the keys the player paid for.
    std::optional<Reward> reward = RewardOf(row.rewardType, row.rewardAmount, false);
    // A pass row of a type that pays nothing has no reward: writing its amount into it would crash.
    if (!reward) return reward;
    reward->source.reset();
    reward->amount = row.rewardAmount;
    return reward;
}

bool EventGuideController::CanClaimQuest(int index) {
    // A popup still open when the guide ends would otherwise go on paying goals of an event that is over.
    if (EventGuideModel::eventStatus() != EventStatus::Valid) return false;
    // A goal still locked, already paid or held for the pass pays nothing: a stale cell or a second tap would pay it
    // early or twice.
    if (index > EventGuideModel::indexQuestCurrent()) return false;
    return !EventGuideModel::QuestHasClaimed(index) && EventGuideModel::IsPayable(index);
}

void EventGuideController::PayQuest(int index, const RewardOptions& options) {
    const EventGuideQuestData& quest = EventGuideModel::Quest(index);
    // A type that pays nothing is still recorded, so that the guide can finish.
    if (const auto reward = RewardOf(quest.rewardType, quest.rewardAmount, quest.isRewardPremium)) {
        PayQuestReward(*reward, options);
        // A goal paid while the save gate waits would be lost to a game closed before it opens, while it stays claimed.
        RewardGrant::SaveWithThisFrame();
    }
}

bool EventGuideController::ClaimQuest(int index, const RewardOptions& options) {
    // A goal that cannot be paid now is neither paid nor recorded, so a second tap cannot pay it twice.
    if (!CanClaimQuest(index)) return false;
    PayQuest(index, options);
    OpenBoxInventory();
    UpdateQuestClaimed(index);
    return true;
}

void EventGuideController::UpdateQuestClaimed(int index) {
    EventGuideModel::UpdateQuestClaimed(index);
}

void EventGuideController::UpdateBuyPremiumPass() {
    EventGuideModel::UpdateBuyPremiumPass();
    updateBuyPremiumPassEvent.Raise();
}
