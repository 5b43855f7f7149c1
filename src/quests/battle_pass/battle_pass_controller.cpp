#include "quests/battle_pass/battle_pass_controller.h"

#include "core/game_controller.h"
#include "engine/time/clock.h"

void BattlePassController::UpdateBoughtPremiumPack(const std::string& id, PremiumFlags flags, int levels) {
    BattlePassModel::UpdateBoughtPremiumBattlePass(id, flags);
    BattlePassModel::UpdateCurrentLevelBattlePass(id, levels);
    updatePremiumPackEvent.Raise(id);
}

void BattlePassController::ApplyCollectionQuest(QuestBattlePassType kind, int amount) {
    const QuestTypeBattlePass* quest =
        BattlePassModel::config ? BattlePassModel::config->GetQuestBattlePassByType(kind) : nullptr;
    if (!quest || amount <= 0) return;
    BattlePassModel::UpdateCollectionQuestBattlePass(quest->questId, amount, Clock::Now());
    updateCollectionQuestEvent.Raise(quest->questId);
}

void BattlePassController::UpdateCompleteQuest(const std::string& id, const std::string& questId, int experience) {
    BattlePassModel::UpdateCompleteQuest(id, questId);
    BattlePassModel::UpdateProgressLevel(id, experience);
    updateCompleteQuestEvent.Raise(id, questId);
}

void BattlePassController::UpdateRewardBattlePasses(const std::string& id, PassRewardState state) {
    BattlePassModel::UpdateStatusRewardBattlePass(id, state);
    updateRewardBattlePassEvent.Raise(id, state);
}

void BattlePassController::UpdateBonusChest(const std::string& id) {
    if (BattlePassModel::GetBonusChestBattlePasses(id) <= 0) return;
    BattlePassModel::UpdateBonusChestBattlePasses(id, -1);
    GameController::ShowResultBoxSummon(BoxSummonType::LargeSummonBox);
    updateBonusChestEvent.Raise(id);
}

void BattlePassController::CloseCollectCharacterEffect() {
    closeCollectCharacterEffectEvent.Raise();
}
