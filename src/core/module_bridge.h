#pragma once

#include <string>
#include <vector>

#include "core/forward.h"
#include "core/types.h"

class Node;
template <class T>
class Ref;
struct SummonData;

// The facade through which features with a bridge of their own reach the core and each other. It only forwards.
// Stat indices and summon types travel as their enumerations, not bare ints, as they do through the hub it hands them
// to; a tutorial target goes as its number, as the hub takes it.
class ModuleBridge {
public:
    static void UpdateCoin(float value);
    static void UpdateGem(float value);
    // Always animates the resource's counter.
    static void UpdateResource(ResourceType resourceType, double value);
    static double GetResource(ResourceType resourceType);

    static void UpdateBonusMainStats(PlayerStats playerStats, double value);
    static void UpdateBonusStats(StatsSource statsSource, PlayerStats statsIndex, float value);

    static void ShowSummonResult(const std::vector<const EquippableItem*>& result, const SummonData& summonData);
    static int GetEquippableItemLevel(const std::string& itemID);
    static int GetEquippableItemAmount(const std::string& itemID);
    static void CollectEquippableItem(const std::string& itemID, int value);
    static void UpdateEquippableItemLevel(const std::string& itemID, int targetLevel);
    static bool IsEquippableItemCollected(const std::string& itemID);

    static double GetTotalStats(PlayerStats statsIndex);
    // The stored upgrade level, one below the level shown.
    static int GetCharacterStats(PlayerStats statsIndex);
    static int GetCurrentStage();
    static int GetHighestStage();

    static void UpdateSummonLevel(SummonType summonType, int targetLevel);
    static int GetSummonLevel(SummonType summonType);
    static void UpdateSummonWithAdAmount(SummonType summonType, int value);
    static int GetSummonWithAdAmount(SummonType summonType);
    static void CollectSummonItem(SummonType summonType, int value);
    static int GetSummonItemAmount(SummonType summonType);

    static void UpdateReferenceTutorial(int indexTutorial, const std::vector<Ref<Node>>& refObj);
    static void UpdateProgressQuest();
    static void ShowNotification(const std::string& content, int startPosHeight = 0);

    static const std::vector<std::string>& GetCurrentSkill();
    static float GetDamageBySkill(const std::string& skillId);
    static const Skill* GetSkill(const std::string& skillId);
    // No `GetSkillByRarity`: the summons draw from the skill catalogue's rarity lists themselves.

    static bool HasEnhanceableCompanion();
    static std::vector<std::string> GetCurrentCompanion();
    static std::vector<std::string> GetCompanionTypes(const std::string& companionId);
    static std::vector<const Companion*> GetCompanionByType(const std::string& companionType);

    static int GetTotalQuestCompleted();
    static void UpdateQuestSummon(SummonType type, int value);
    static void UpdateQuestCollection(QuestPropertyType questPropertyType, int value);
    // One of the day's activities, by its flag value.
    static void UpdateCollectDailyQuest(int questType, int value);
    static void CompanionEnhance();
    static void PlayerHeal(float percent);
    static void CollectionCharacter(const std::string& characterId);
    static void ShowInformationCharacter(const std::string& characterId);
    // The battle pass closes its own hero showcase.
    static void CloseCollectCharacterEffect();
    // Progress toward the quests of every running battle pass season.
    static void ApplyCollectionQuestBattlePass(QuestBattlePassType questType, int amount);
};
