#pragma once

#include <string>

#include "engine/base/event.h"
#include "quests/battle_pass/battle_pass_model.h"

// What changes a season, with the events that the pass screens follow. Every event carries the season id.
class BattlePassController {
public:
    static inline Event<std::string> updatePremiumPackEvent;
    static inline Event<std::string> updateCollectionQuestEvent;
    static inline Event<std::string, std::string> updateCompleteQuestEvent;
    static inline Event<std::string, PassRewardState> updateRewardBattlePassEvent;
    static inline Event<std::string> updateBonusChestEvent;
    static inline Event<> closeCollectCharacterEffectEvent;

    // A premium pack was granted for the season: merges its flags and adds its levels.
    static void UpdateBoughtPremiumPack(const std::string& id, PremiumFlags flags, int levels);
    // Counts progress of one kind in every running season.
    static void ApplyCollectionQuest(QuestBattlePassType kind, int amount);
    // Claims a quest whose counter has reached its requirement, for its experience.
    static void UpdateCompleteQuest(const std::string& id, const std::string& questId, int experience);
    static void UpdateRewardBattlePasses(const std::string& id, PassRewardState state);
    // Opens one owed bonus chest.
    static void UpdateBonusChest(const std::string& id);
    static void CloseCollectCharacterEffect();
};
