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
    // The currency as its ResourceType, as the promotion table holds it.
    ResourceType resourceId{};
    double value = 0;
};

// The saved keys of the relic state.
struct RelicConstant {
    static constexpr const char* USER_DATA_UPGRADE_RELIC = "upgrade-relic";
    static constexpr const char* USER_DATA_PROMOTE_RELIC = "promote-relic";
    static constexpr const char* USER_DATA_COLLECTION_RELIC = "collection-relic";
    static constexpr const char* USER_DATA_OUTFIT_RELIC = "outfit-relic";
    static constexpr const char* USER_DATA_BONUS_COMPANION_RELIC = "bonus-companion-relic";
    static constexpr const char* USER_DATA_THROW_MINI_BOMB_RELIC = "throw-mini-bomb-relic";
    static constexpr const char* USER_DATA_BATTLE_CAST_SKILL_RELIC = "battle-cast-skill-relic";
    static constexpr const char* USER_DATA_BONUS_SKILL_RELIC = "bonus-skill-relic";
    static constexpr const char* USER_DATA_BONUS_COMPANION_ATTACK_RELIC = "bonus-companion-attack-relic";
    static constexpr const char* USER_DATA_EVERY_BATTLE_RELIC = "every-battle-relic";
    static constexpr const char* USER_DATA_BATTLE_EACH_WAVE_RELIC = "battle-each-wave-relic";
    static constexpr const char* USER_DATA_RESET_COOL_DOWN_SKIL_RELIC = "reset-cool-down-skill-relic";
    static constexpr const char* USER_DATA_COOL_DOWN_SKILL_BY_HIT_COMPANION_RELIC =
        "cool-down-skill-by-hit-companion-relic";
    static constexpr const char* USER_DATA_MODIFY_RELIC = "user-data-modify-relic";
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

    static inline Saved<OrderedMap<std::string, int>> upgrades{RelicConstant::USER_DATA_UPGRADE_RELIC};
    static inline Saved<OrderedMap<std::string, int>> promotes{RelicConstant::USER_DATA_PROMOTE_RELIC};
    static inline Saved<OrderedMap<std::string, std::string>> outfits{RelicConstant::USER_DATA_OUTFIT_RELIC};
    static inline Saved<Ids> collections{RelicConstant::USER_DATA_COLLECTION_RELIC};

    // Companion types, attack speed in hundredths.
    static inline Saved<ByRelic<Ids, double>> bonusCompanions{RelicConstant::USER_DATA_BONUS_COMPANION_RELIC};
    // Companion types, damage.
    static inline Saved<ByRelic<Ids, double>> throwMiniBombCompanions{RelicConstant::USER_DATA_THROW_MINI_BOMB_RELIC};
    // Skills, period in seconds.
    static inline Saved<ByRelic<Ids, double>> battleCastSkill{RelicConstant::USER_DATA_BATTLE_CAST_SKILL_RELIC};
    // Skill, impact, x, y. The impact and the stat below are held as the catalogue's types and saved as their numbers:
    // held as bare ints, a stat could be taken for an impact, or either for a count, without a word from the compiler.
    static inline Saved<ByRelic<std::string, RelicImpactSkillType, double, double>> bonusSkills{
        RelicConstant::USER_DATA_BONUS_SKILL_RELIC};
    // Companion types, skill, hits per cast.
    static inline Saved<ByRelic<Ids, std::string, double>> companionAttack{
        RelicConstant::USER_DATA_BONUS_COMPANION_ATTACK_RELIC};
    // Only these properties write their keys, and a replaced store drops every cache, so an unset tuple that is kept
    // never has to read its key again.
    // Relic, skill.
    static inline Saved<std::tuple<std::string, std::string>> everyBattle{RelicConstant::USER_DATA_EVERY_BATTLE_RELIC};
    // Relic, stat, value.
    static inline Saved<std::tuple<std::string, PlayerStats, double>> battleEachWave{
        RelicConstant::USER_DATA_BATTLE_EACH_WAVE_RELIC};
    // The flag, the cooldown value and the version are asked of the store at each read rather than kept, which reads
    // what a kept copy would hold: only they write their keys, and a store replaced from the cloud drops every kept
    // copy.
    static inline Saved<bool> isResetCoolDownSkill{RelicConstant::USER_DATA_RESET_COOL_DOWN_SKIL_RELIC};
    static inline Saved<double> reduceCoolDownSkill{RelicConstant::USER_DATA_COOL_DOWN_SKILL_BY_HIT_COMPANION_RELIC};
    static inline Saved<std::string> versionModify{RelicConstant::USER_DATA_MODIFY_RELIC};

    static void Init(const RelicConfig& relicConfig);

    static const RelicData* GetRelicData(const std::string& relicId);
    static const RelicGroup* GetRelicGroup(const std::string& groupId);
    static const RelicBonus* GetRelicBonus(const std::string& relicBonusId);
    static bool IsFound(const std::string& relicId);
    static bool IsWorn(const std::string& relicId);
    static int GetUpgradeLevel(const std::string& relicId);
    static int GetPromotionRelic(const std::string& relicId);
    static std::string GetOutfitRelicId(const std::string& relicGroupId);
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
    // The impact is asked for by the catalogue's type, the same number as the saved entries hold, for the reason given
    // at `bonusSkills`.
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
