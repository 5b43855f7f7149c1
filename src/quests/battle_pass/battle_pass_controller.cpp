/*
 * Writes season progress to the battle pass model and then raises an event, so that a listener
 * reading the model back finds the new state. Paying a level reward and recording its claim are
 * separate calls: CreditReward pays and marks nothing, while UpdateRewardBattlePasses marks and
 * pays nothing. Several other methods only carry a request to whoever listens, leaving the season
 * untouched. The BattlePassBridge functions at the end pass straight through to the game's own
 * controllers.
 */
#include "quests/battle_pass/battle_pass_controller.h"

#include <algorithm>

#include "castle/cards/castle_controller.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/time/clock.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "rewards/reward_grant.h"
#include "services/tracking_manager.h"

void BattlePassController::ShowBattlePassEvent(const std::string& id, bool show) {
    // Set before the event, so that listeners already see the new value. One flag serves every
    // season: the last call decides it, whatever its id.
    MainModel::hasCustomZonePopupDisplayed = show;
    onShowPanelBattlePassEvent.Raise(id, show);
}

void BattlePassController::ShowRewardInformation(bool show) {
    onShowRewardInformation.Raise(show);
}

// Levels are added directly, leaving the experience towards the next level alone. Going from level
// 28 by 5 gives 33, which also adds three bonus chests for the levels past 30.
void BattlePassController::UpdateBoughtPremiumPack(const std::string& id, PremiumFlags flags, int levels) {
    BattlePassModel::UpdateBoughtPremiumBattlePass(id, flags);
    BattlePassModel::UpdateCurrentLevelBattlePass(id, levels);
    updatePremiumPackEvent.Raise(id);
}

void BattlePassController::ApplyCollectionQuest(QuestBattlePassType kind, int amount) {
    // A count below zero would take back what the seasons have counted.
    if (amount < 0) return;
    // The table holds a quest of every kind.
    const QuestTypeBattlePass* quest = BattlePassModel::config->GetQuestBattlePassByType(kind);
    // The seasons that run today, by the calendar's dates.
    BattlePassModel::UpdateCollectionQuestBattlePass(quest->questId, amount, Clock::Now());
    // Carries the quest id rather than a season id, since several seasons may have counted the
    // progress. It is raised even when no season runs.
    updateCollectionQuestEvent.Raise(quest->questId);
}

// The caller must first check that the quest is finished and unclaimed, as nothing here does. With
// 20 experience per level, 15 saved and 30 gained make 45: two levels up and 5 left over.
void BattlePassController::UpdateCompleteQuest(const std::string& id, const std::string& questId, int experience) {
    BattlePassModel::UpdateCompleteQuest(id, questId);
    BattlePassModel::UpdateProgressLevel(id, experience);
    updateCompleteQuestEvent.Raise(id, questId);
}

// The state replaces the level's stored entry whole, so it must carry both claim flags. Storing
// {5, true, false} over {5, false, true} would forget the free claim.
void BattlePassController::UpdateRewardBattlePasses(const std::string& id, PassRewardState state) {
    BattlePassModel::UpdateStatusRewardBattlePass(id, state);
    updateRewardBattlePassEvent.Raise(id, state);
}

std::optional<ResourceType> BattlePassController::CreditReward(const RewardBattlePass& reward, BattlePassType track) {
    const int amount = reward.rewardAmount;
    // Saved with this frame: a reward paid while the save gate waits would be lost to a game closed before it opens.
    RewardGrant::SaveWithThisFrame();
    switch (reward.rewardType) {
        case RewardBattlePassType::Hero: ModuleBridge::CollectionCharacter(reward.characterId); return std::nullopt;
        case RewardBattlePassType::Bomb:
        case RewardBattlePassType::Card:
        case RewardBattlePassType::Drill:
            // Relies on the three tickets being numbered in a row, in the order of the modes:
            // Card, 22, less Bomb, 21, gives mode 1.
            CastleController::UpdateCardTicket(static_cast<FlipCardMode>(static_cast<int>(reward.rewardType) -
                                                                         static_cast<int>(RewardBattlePassType::Bomb)),
                                               amount);
            return static_cast<ResourceType>(reward.rewardType);
        case RewardBattlePassType::Gem:
            ModuleBridge::UpdateGem(static_cast<float>(amount));
            // The track affects only this report, not what is paid.
            TrackingManager::ResourceSourceCostCenterV2("gem", amount,
                                                        track == BattlePassType::PremiumPass
                                                            ? CostCenterItemSource::iap_battlepass_premium
                                                            : CostCenterItemSource::battlepass_normal);
            return ResourceType::Gem;
        case RewardBattlePassType::SummonBox:
        case RewardBattlePassType::LargeSummonBox:
        case RewardBattlePassType::MegaSummonBox:
            // The same shift as for tickets: MegaSummonBox, 104, less 102 gives box type 2.
            GameController::ShowResultBoxSummon(static_cast<BoxSummonType>(
                static_cast<int>(reward.rewardType) - static_cast<int>(RewardBattlePassType::SummonBox)));
            return std::nullopt;
        // The reward's number is used as the resource's number, so a new reward type that is no
        // resource needs its own case above.
        default:
            ModuleBridge::UpdateResource(static_cast<ResourceType>(reward.rewardType), amount);
            return static_cast<ResourceType>(reward.rewardType);
    }
}

void BattlePassController::UpdateEffectQuest(Vec2 position, int amount, std::function<void()> callback) {
    // The amount sets only the number of icons: 0 still flies one and 10 flies three.
    updateEffectQuestEvent.Raise(position, std::clamp(amount, 1, 3), std::move(callback));
}

void BattlePassController::UpdateResourceUI(ResourceType resource, Vec2 position, int amount,
                                            std::function<void()> callback) {
    updateResourceUIEvent.Raise(resource, position, amount, std::move(callback));
}

void BattlePassController::ShowHeroEffectUI(const std::string& id, const std::string& heroId) {
    showHeroEffectEvent.Raise(id, heroId);
}

// The caller checks that a chest is payable. At level 33 with three owed, this leaves two owed and
// 49 of the season's fifty.
void BattlePassController::UpdateBonusChest(const std::string& id) {
    BattlePassModel::UpdateBonusChestBattlePasses(id, -1);
    GameController::ShowResultBoxSummon(BoxSummonType::LargeSummonBox);
    updateBonusChestEvent.Raise(id);
}

void BattlePassController::ShowPassRewardFinishBattlePass(const std::string& id, const PassRewardOwed& entry,
                                                          std::function<void()> callback) {
    showBattlePassRewardPassEvent.Raise(id, entry, std::move(callback));
}

void BattlePassController::CloseCollectCharacterEffect() {
    closeCollectCharacterEffectEvent.Raise();
}

void BattlePassController::ShowBoxInformation(bool show, const std::string& id,
                                              const PassRewardInformation& information) {
    onShowBoxInformationEvent.Raise(show, id, information);
}

void BattlePassBridge::UpdateResourceUI(ResourceType resource, Vec2 start, Vec2 end, double amount) {
    GameController::UpdateResourceUI(resource, start, end, amount, nullptr, CurrencyEffectPosition::Zone2);
}

void BattlePassBridge::CollectionCharacter(const std::string& heroId) {
    ModuleBridge::CollectionCharacter(heroId);
}

void BattlePassBridge::ShowResultBoxSummon(BoxSummonType box) {
    GameController::ShowResultBoxSummon(box);
}

// Unlike CreditReward, this does not ask for a save with this frame; a caller that needs one must
// request it.
void BattlePassBridge::UpdateResource(ResourceType resource, double amount) {
    ModuleBridge::UpdateResource(resource, amount);
}

void BattlePassBridge::UpdateGem(float amount) {
    ModuleBridge::UpdateGem(amount);
}
