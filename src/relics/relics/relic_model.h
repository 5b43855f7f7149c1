#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/saved.h"
#include "relics/relics/relic_config.h"
#include "relics/stat_changes.h"

struct RelicPromotion {
    bool due = false;
    ResourceType resourceId{};
    double value = 0;
};

// Which relics are found, levelled and worn, and the tables through which worn relics reach the battle.
class RelicModel {
public:
    using Ids = std::vector<std::string>;
    template <class... Members>
    using ByRelic = OrderedMap<std::string, std::tuple<Members...>>;

    static inline const RelicConfig* config = nullptr;
    static inline std::string currentSelect;
    static inline float bonusASPDPlayer = 0;

    static inline Saved<OrderedMap<std::string, int>> upgrades{"upgrade-relic"};
    static inline Saved<OrderedMap<std::string, int>> promotes{"promote-relic"};
    static inline Saved<OrderedMap<std::string, std::string>> outfits{"outfit-relic"};
    static inline Saved<Ids> collections{"collection-relic"};
    static inline Saved<std::string> versionModify{"user-data-modify-relic"};

    // Companion types, attack speed in hundredths.
    static inline Saved<ByRelic<Ids, double>> bonusCompanions{"bonus-companion-relic"};
    // Companion types, damage.
    static inline Saved<ByRelic<Ids, double>> throwMiniBombCompanions{"throw-mini-bomb-relic"};
    // Skills, period in seconds.
    static inline Saved<ByRelic<Ids, double>> battleCastSkill{"battle-cast-skill-relic"};
    // Skill, impact, x, y.
    static inline Saved<ByRelic<std::string, RelicImpactSkillType, double, double>> bonusSkills{"bonus-skill-relic"};
    // Companion types, skill, hits per cast.
    static inline Saved<ByRelic<Ids, std::string, double>> companionAttack{"bonus-companion-attack-relic"};
    // Relic, skill.
    static inline Saved<std::tuple<std::string, std::string>> everyBattle{"every-battle-relic"};
    // Relic, stat, value.
    static inline Saved<std::tuple<std::string, PlayerStats, double>> battleEachWave{"battle-each-wave-relic"};
    static inline Saved<bool> isResetCoolDownSkill{"reset-cool-down-skill-relic"};
    static inline Saved<double> reduceCoolDownSkill{"cool-down-skill-by-hit-companion-relic"};

    static void Init(const RelicConfig& relicConfig);

    static const RelicData* GetRelicData(const std::string& relicId);
    static const RelicGroup* GetRelicGroup(const std::string& groupId);
    static const RelicBonus* GetRelicBonus(const std::string& relicBonusId);
    static bool IsFound(const std::string& relicId);
    static bool IsWorn(const std::string& relicId);
    static int GetUpgradeLevel(const std::string& relicId);
    static int GetPromotionRelic(const std::string& relicId);
    static std::string GetOutfitRelicId(const std::string& groupId);
    // True while the relic belongs to the group and the group's slot is still empty.
    static bool IsEquipableOutfit(const std::string& groupId, const std::string& relicId);
    static double GetAmountFindRelic();
    // The next find, or nothing once every relic is found.
    static std::string GetRandomRelic();
    static RelicPromotion HasPromotion(const std::string& relicId);
    static StatChanges GetOwnedEffect(const std::string& relicId, bool plus);
    // ATK and HP percentages of all found relics.
    static std::pair<double, double> GetTotalOwnedEffect();
    static float GetBonusCompanion(const Ids& companionTypes);
    // A saved speed as the battle may take it: every relic's table stays far below the bound, and a damaged value
    // beyond it would make an animation, and the frame that plays it, endless.
    static float PlayableSpeed(double speed);
    static std::pair<double, double> GetBonusSkill(const std::string& skillId, RelicImpactSkillType impact);

    static void UpdateCollectionRelic(const std::string& relicId);
    static void UpgradeRelic(const std::string& relicId);
    static void PromotionRelic(const std::string& relicId);
    static void UpdateOutfitRelic(const std::string& relicId);
    static void SaveUpgrade();

    static void UpdateBonusStatsOutfit(const std::string& relicId, bool plus);
    // Brings the booked CompanionASPD in line with the worn relics whose conditions hold now.
    static void UpdateBonusCompaninon();
    static void UpdateBonusSkills(bool plus);
    // Rebuilds the Relic stat source once per application version, so that retuned tables take effect.
    static void Modify();

private:
    static RelicTextAsset CurrentRow(const RelicData& relic);
    static StatChanges GetWornStats(const RelicData& relic, double sign);
};
