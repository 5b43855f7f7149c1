#pragma once

#include <string>
#include <vector>

#include "relics/stat_changes.h"

struct RelicConfig;

// The door between the relics and the core.
class RelicBridge {
public:
    static void Init(const RelicConfig& config);
    static void UpdateBonusStatsByPercent(const StatChanges& stats);
    // Call after a skill or companion slot changed. The outcome is the same in both directions: the pass sets its
    // total, where adding or withdrawing by direction drifted the companion speed (see UpdateBonusStatsOutfit).
    static void UpdateRelicWithCondition(bool plus);
    // Forwards of the door; the relic passes ask ModuleBridge for these themselves.
    static std::vector<std::string> GetCurrentCompanion();
    static std::vector<std::string> GetCompanionTypes(const std::string& companionId);
    static float GetDamageBySkill(const std::string& skillId);
    // No relic rule books a main stat by value, asks for the equipped skills or the companions of a type, or books
    // skill stats, so the door has no such calls (`UpdateBonusStatsByValue`, `GetCurrentSkill`, `GetCompanionByType`,
    // `UpdateBonusSkillStats`).
};
