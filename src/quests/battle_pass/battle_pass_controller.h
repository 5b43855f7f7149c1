#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/time/date_time.h"
#include "quests/battle_pass/battle_pass_model.h"

enum class ResourceType : int;

// What the information box of a reward shows: where, its name and its description.
struct PassRewardInformation {
    Vec2 position;
    std::string title;
    std::string description;
};

// What changes a season, with the events that the pass screens follow. Every event carries the season id.
class BattlePassController {
public:
    static inline Event<std::string, bool> onShowPanelBattlePassEvent;
    static inline Event<bool> onShowRewardInformation;
    static inline Event<std::string> updatePremiumPackEvent;
    static inline Event<std::string> updateCollectionQuestEvent;
    static inline Event<std::string, std::string> updateCompleteQuestEvent;
    static inline Event<std::string, PassRewardState> updateRewardBattlePassEvent;
    static inline Event<Vec2, int, std::function<void()>> updateEffectQuestEvent;
    static inline Event<ResourceType, Vec2, int, std::function<void()>> updateResourceUIEvent;
    static inline Event<std::string, std::string> showHeroEffectEvent;
    static inline Event<std::string> updateBonusChestEvent;
    static inline Event<std::string, PassRewardOwed, std::function<void()>> showBattlePassRewardPassEvent;
    static inline Event<> closeCollectCharacterEffectEvent;
    // The season clock: time left in the UTC day, in the UTC week and in the season.
    static inline Event<std::string, TimeSpan> updateDailyTimerEvent;
    static inline Event<std::string, TimeSpan> updateWeeklyTimerEvent;
    static inline Event<std::string, TimeSpan> updateCustomTimerEvent;
    static inline Event<bool, std::string, PassRewardInformation> onShowBoxInformationEvent;

    // Opens or closes the pass screen of a season.
    static void ShowBattlePassEvent(const std::string& id, bool show);
    static void ShowRewardInformation(bool show);
    // A premium pack was granted for the season: merges its flags and adds its levels.
    static void UpdateBoughtPremiumPack(const std::string& id, PremiumFlags flags, int levels);
    // Counts progress of one kind in every running season.
    static void ApplyCollectionQuest(QuestBattlePassType kind, int amount);
    // Claims a quest whose counter has reached its requirement, for its experience.
    static void UpdateCompleteQuest(const std::string& id, const std::string& questId, int experience);
    static void UpdateRewardBattlePasses(const std::string& id, PassRewardState state);
    // Credits a level reward of the track: a hero, card tickets, gems, a reward box or a resource. Returns the
    // resource whose icons fly in, or none for a hero or a box, which show screens of their own. The payment is kept
    // here rather than in the level row so that the season-end popup credits a reward exactly as the row does.
    static std::optional<ResourceType> CreditReward(const RewardBattlePass& reward, BattlePassType track);
    // Flies one to three season icons to the experience bar.
    static void UpdateEffectQuest(Vec2 position, int amount, std::function<void()> callback);
    static void UpdateResourceUI(ResourceType resource, Vec2 position, int amount, std::function<void()> callback);
    static void ShowHeroEffectUI(const std::string& id, const std::string& heroId);
    // Opens one owed bonus chest.
    static void UpdateBonusChest(const std::string& id);
    // Shows one reward that an ended season still owes; the callback runs once the player has dismissed it.
    static void ShowPassRewardFinishBattlePass(const std::string& id, const PassRewardOwed& entry,
                                               std::function<void()> callback);
    static void CloseCollectCharacterEffect();
    static void UpdateDailyTimer(const std::string& id, TimeSpan left) { updateDailyTimerEvent.Raise(id, left); }
    static void UpdateWeeklyTimer(const std::string& id, TimeSpan left) { updateWeeklyTimerEvent.Raise(id, left); }
    static void UpdateCustomTimer(const std::string& id, TimeSpan left) { updateCustomTimerEvent.Raise(id, left); }
    static void ShowBoxInformation(bool show, const std::string& id, const PassRewardInformation& information);
};
