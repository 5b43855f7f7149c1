#pragma once

#include <string>
#include <vector>

#include "core/forward.h"
#include "core/types.h"

class Node;
template <class T>
class Ref;
struct CompanionConfig;
struct SummonData;

// The companion feature's only door into the core, and the core's into it.
class CompanionBridge {
public:
    static void Init(const CompanionConfig& config);

    // Stats go as their PlayerStats, which keeps its number, as they do through the core's bridge.
    static void UpdateBonusStats(PlayerStats stat, float value);
    static double GetTotalStats(PlayerStats stat);

    static int GetCompanionLevel(const std::string& companionID);
    static int GetCompanionAmount(const std::string& companionID);
    static void CollectCompanion(const std::string& companionID, int value);
    static void UpdateCompanionLevel(const std::string& companionID, int targetLevel);

    static void EquipCompanion(int slotIndex, const std::string& companionId, bool toEquip, bool hasInit = false);
    // Announces every saved slot, empty ones too, so that the battle can build its line-up.
    static void InitCurrentCompanions();

    static bool HasEnhanceableCompanion();
    static const std::vector<std::string>& GetCurrentCompanion();
    static std::vector<std::string> GetCompanionTypes(const std::string& companionId);
    static std::vector<const Companion*> GetCompanionByType(const std::string& tag);

    static void UpdateTotalCoin(float value);
    static void UpdateTotalGem(float value);

    static void UpdateCompanionSummonLevel(int targetLevel);
    static int GetCompanionSummonLevel();
    static void UpdateCompanionSummonWithAdAmount(int value);
    static int GetSummonWithAdAmount(SummonType summonType);
    static void SummonCompanionItem(int value);
    static int GetSummonAmount();
    static void ShowSummonResult(const std::vector<const EquippableItem*>& result, const SummonData& summonData);

    static void UpdateReferenceTutorial(int indexTutorial, const std::vector<Ref<Node>>& refObj);
    static void ShowNotification(const std::string& content, int startPosHeight = 0);
};
