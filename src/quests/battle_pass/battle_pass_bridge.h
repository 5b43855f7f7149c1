#pragma once

#include "engine/time/clock.h"
#include "quests/battle_pass/battle_pass_controller.h"

// The door between the battle pass and the rest of the game.
class BattlePassBridge {
public:
    static void Init(const BattlePassConfig& config) { BattlePassModel::config = &config; }

    static void RenewQuestDailyBattlePass() {
        // The day and the week renewed are the calendar's, as the roll-over that calls these counts them.
        BattlePassModel::RenewQuestBattlePass(QuestTimeBattlePass::Daily, Clock::Now());
    }
    static void RenewQuestWeeklyBattlePass() {
        BattlePassModel::RenewQuestBattlePass(QuestTimeBattlePass::Weekly, Clock::Now());
    }
    static void ApplyCollectionQuest(QuestBattlePassType kind, int amount) {
        BattlePassController::ApplyCollectionQuest(kind, amount);
    }
    static void CloseCollectCharacterEffect() { BattlePassController::CloseCollectCharacterEffect(); }
    // Flies a claimed reward's icons from the pass screen to an explicit end.
    static void UpdateResourceUI(ResourceType resource, Vec2 start, Vec2 end, double amount);
    // Forwards to the hub; the pass credits its own rewards (`BattlePassController::CreditReward`), so nothing calls
    // them.
    static void CollectionCharacter(const std::string& heroId);
    static void ShowResultBoxSummon(BoxSummonType box);
    static void UpdateResource(ResourceType resource, double amount);
    static void UpdateGem(float amount);
};
