#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "castle/treasures/treasure_config.h"
#include "core/saved.h"
#include "relics/stat_changes.h"

// Two of the treasure tables use the common text form with the roles of "," and "#" exchanged: this codec is the
// model's own form, `Tuple2VariableInDictionaryToString` and `StringToTuple2VariableInDictionary` for the companion
// bonuses, `ListTuple2VariableInDictionaryToString` and `StringToListTuple2VariableInDictionary` for the stats from
// companions. One codec serves both, as the exchange is the same for each.
struct TreasureTableCodec {
    template <class T>
    static std::string ToString(const T& table) {
        return Exchanged(PlayerPrefsHelper::ToString(table));
    }
    template <class T>
    static T FromString(std::string_view text) {
        return PlayerPrefsHelper::FromString<T>(Exchanged(std::string(text)));
    }
    static std::string Exchanged(std::string text);
};

// The saved keys of the treasure state and its effect tables.
struct TreasureConstant {
    static constexpr const char* USER_DATA_UPGRADE_TREASURE = "upgrade-treasure";
    static constexpr const char* USER_DATA_OUTFIT_TREASURE = "outfit-treasure";
    static constexpr const char* USER_DATA_COLLECTION_TREASURE = "collection-treasure";
    static constexpr const char* USER_DATA_BOUGHT_TREASURE = "bought-treasure";
    static constexpr const char* USER_DATA_MODIFY_TREASURE = "modify-treasure";
    static constexpr const char* USER_DATA_THROW_BULLET_TREASURE = "throw-bullet-treasure";
    static constexpr const char* USER_DATA_BATTLE_CAST_SKILL_TREASURE = "battle-cast-skill-treasure";
    static constexpr const char* USER_DATA_BONUS_SKILL_TREASURE = "bonus-skill-treasure";
    static constexpr const char* USER_DATA_BULLET_BONUS_SKILL_TREASURE = "bullet-bonus-skill-treasure";
    static constexpr const char* USER_DATA_BONUS_COMPANION_TREASURE = "bonus-companion-treasure";
    static constexpr const char* USER_DATA_BONUS_STATS_FROM_COMPANION_TREASURE = "bonus-stats-from-companion-treasure";
};

// Which treasures are owned, levelled and worn, and the tables through which worn ones reach the battle.
class TreasureModel {
public:
    using Ids = std::vector<std::string>;
    template <class... Members>
    using ByTreasure = OrderedMap<std::string, std::tuple<Members...>>;
    // Companion type, ATK percentage.
    using CompanionBonuses = ByTreasure<std::string, double>;
    // Each stat with the multiple of x that is booked on it.
    using StatMultipliers = OrderedMap<std::string, std::vector<std::pair<PlayerStats, int>>>;

    static inline const TreasureConfig* config = nullptr;

    static inline Saved<OrderedMap<std::string, int>> upgrades{TreasureConstant::USER_DATA_UPGRADE_TREASURE};
    static inline Saved<OrderedMap<std::string, std::string>> outfits{TreasureConstant::USER_DATA_OUTFIT_TREASURE};
    static inline Saved<Ids> collections{TreasureConstant::USER_DATA_COLLECTION_TREASURE};
    // Set by the purchase command alone: a setter of its own (`UpdateBoughtTreasure`) would have no caller.
    static inline Saved<bool> boughtTreasure{TreasureConstant::USER_DATA_BOUGHT_TREASURE};
    static inline Saved<std::string> versionModify{TreasureConstant::USER_DATA_MODIFY_TREASURE};

    // Always empty, kind, percent damage, period in seconds. The kind is kept as the `ThrowBullet` it names, which the
    // battle switches on; it is written and read as its number, so the saved text is the int all the same.
    static inline Saved<ByTreasure<std::string, ThrowBullet, double, double>> throwBullets{
        TreasureConstant::USER_DATA_THROW_BULLET_TREASURE};
    // Skills, period in seconds.
    static inline Saved<ByTreasure<Ids, double>> battleCastSkill{
        TreasureConstant::USER_DATA_BATTLE_CAST_SKILL_TREASURE};
    // Skill, always 0, first value, second value.
    static inline Saved<ByTreasure<std::string, int, double, double>> bonusSkills{
        TreasureConstant::USER_DATA_BONUS_SKILL_TREASURE};
    // Skill, extra projectiles, damage percentage.
    static inline Saved<std::tuple<std::string, double, double>> bulletBonusSkill{
        TreasureConstant::USER_DATA_BULLET_BONUS_SKILL_TREASURE};
    static inline Saved<CompanionBonuses, TreasureTableCodec> bonusCompanions{
        TreasureConstant::USER_DATA_BONUS_COMPANION_TREASURE};
    static inline Saved<StatMultipliers, TreasureTableCodec> bonusStatsFromCompanions{
        TreasureConstant::USER_DATA_BONUS_STATS_FROM_COMPANION_TREASURE};

    static void Init(const TreasureConfig& treasureConfig);
    static bool unlocked();
    static int GetUpgradeLevel(const std::string& treasureId);
    static std::string GetOutfit(const std::string& treasureGroupId);
    static bool IsTreasureEquipped(const std::string& treasureID);
    // True when the treasure is the one worn in the group.
    static bool IsEquipableOutfit(const std::string& treasureGroupId, const std::string& treasureId);
    static bool IsEquipableOutfit(const std::string& treasureId);
    static bool IsCollection(const std::string& treasureId);
    // Whether the offerings reach for the purchase or the next level.
    static bool IsUpgradeTreasure(const std::string& treasureId);
    static StatChanges GetOwnedEffect(const std::string& treasureId, bool plus);

    static void UpdateCollection(const std::string& treasureId);
    static void UpgradeTreasure(const std::string& treasureId);
    // An empty id takes the group's treasure off.
    static void UpdateOutfit(const std::string& treasureGroupId, const std::string& treasureId);
    // Rebuilds the Treasure stat source once per application version, so that retuned tables take effect.
    static void Modify();

    static void UpdateBonusStatsOutfit(const std::string& treasureId, bool plus, bool fromUpgrade);
    static void UpdateBonusCompaninon(bool plus);
    static void UpdateBonusSkills(bool plus);
    static std::pair<double, double> GetBonusSkill(const std::string& skillId, int statIndex);
    static double GetBonusATKCompanion(const std::string& companionId);
    // Extra projectiles, damage percentage.
    static std::pair<double, double> GetBulletBonusSkill(const std::string& skillId);

private:
    static void ClearEffectTables();
    // The skill pass; the upgraded treasure's entry, if it has one, takes the value of its new level.
    static void BookSkills(bool plus, const std::string& upgraded);
};
