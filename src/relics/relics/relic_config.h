#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/data_node.h"

NAMED_ENUM(RelicGroupType, Potion = 0, Gem, Ring, Amulet, Book, Necklace, Totem);
NAMED_ENUM(TargetImpactRelicType, None = 0, Player, Skill, Companion, Enemy);
NAMED_ENUM(RelicImpactPlayerType, None = 0, BattleEachWave);
NAMED_ENUM(RelicUsageSkillType, Once = 0, AnySkill);
NAMED_ENUM(RelicImpactSkillType, NumberOfChild = 0, CastOnceSkill, ResetCoolDown, FallTimesMore, IncreaseDamage,
           CoolDownSeconds, IncreaseDuration, CastRandomSkillByType, ChangeDamageSkill, CastSkillByXSecond);
NAMED_ENUM(RelicImpactCompanionType, IncreaseASPDByXPercent = 0, IncreaseASPDByX, IncreaseASPDWithTypeByXPercent,
           IncreaseASPDWithTypeByX, IncreaseATK, ThrowMiniBombWithType);
NAMED_ENUM(RelicImpactEnemyType, MovementSpeed = 0, DecreaseATK);
NAMED_ENUM(KeyTitleRelic, ItemLevel = 0, DiscoveredRelic, FindRelic, NotificationOwnThisTypeOfRelic,
           ConstNotEnoughMaterials);

struct RelicKeyLanguage {
    KeyTitleRelic keyTitleRelic{};
    TextKey keyId;

    std::string LocalizedString() const;
    void Read(const DataNode& in);
};

// The relics that compete for one slot of the hero's outfit.
struct RelicGroup {
    std::string relicGroupId;
    TextKey relicKeyLanguage;
    std::string relicGroupName;            // Shown when the key has no text.
    std::vector<std::string> relicGroups;  // Relic ids, in display order.
    SpriteName icon;

    std::string LocalizedNameString() const;
    void Read(const DataNode& in);
};

// One level of a relic. What x and y mean depends on the relic's impacts.
struct RelicTextAsset {
    int level = 0;
    double enhanceCost = 0;
    double ownedAtk = 0;
    double ownedHp = 0;
    double x = 0;
    double y = 0;

    void Read(const DataNode& in);
};

struct RelicUsageSkill {
    RelicUsageSkillType usageSkillType{};
    std::string skillId;

    void Read(const DataNode& in);
};

struct RelicUsageCompanion {
    std::vector<std::string> companionTypes;
    int requirementValue = 0;

    void Read(const DataNode& in);
};

struct RelicImpactPlayer {
    RelicImpactPlayerType relicImpactPlayerType{};
    PlayerStats stat{};

    void Read(const DataNode& in);
};

struct RelicImpactSkill {
    RelicImpactSkillType impactSkillType{};
    std::string skillId;
    ItemRarity itemRaritySkill = ItemRarity::Epic;
    std::string changeSkillId;

    void Read(const DataNode& in);
};

struct RelicImpactCompanion {
    RelicImpactCompanionType impactCompanionType{};
    std::string companionId;
    std::vector<std::string> companionTypes;

    void Read(const DataNode& in);
};

struct RelicImpactEnemy {
    RelicImpactEnemyType impactEnemyType{};

    void Read(const DataNode& in);
};

struct RelicTextAssetContainer {
    std::vector<RelicTextAsset> relicStats;  // Levels 1 to N, in order.
};

// The level rows' source text `textConfig` and the direct `relicBonus` reference are not kept: the game reads
// neither, and a second reference to the bonus could disagree with `relicBonusId`, which every reader looks up.
struct RelicData {
    std::string relicId;
    std::string relicName;
    SpriteName icon;
    RelicTextAssetContainer statsContainer;
    std::string relicBonusId;
    std::vector<RelicUsageSkill> usageSkills;
    std::vector<RelicUsageCompanion> usageCompanions;
    std::vector<RelicImpactPlayer> impactPlayers;
    std::vector<RelicImpactSkill> impactSkills;
    std::vector<RelicImpactCompanion> impactCompanions;
    std::vector<RelicImpactEnemy> impactEnemys;

    std::string GetName() const;
    // All zero for a level that has no row.
    RelicTextAsset GetRelicStatByLevel(int level) const;
    double GetEnhanceCost(int level) const;
    int GetMaxUpgradeLevel() const;
    void Read(const DataNode& in);
};

// A find's price in forks. The row's level is only its label: rows are used by position.
struct RelicUnlockCost {
    int level = 0;
    double relic = 0;

    void Read(const DataNode& in);
};

struct RelicPromoteCost {
    int level = 0;
    // Read as its number and held as the ResourceType it names, so that a level cannot be taken for the currency.
    ResourceType resourceId{};
    double value = 0;

    void Read(const DataNode& in);
};

// What wearing a relic does, and the text that says so.
struct RelicBonus {
    std::string relicBonusId;
    TextKey relicKeyLanguage;
    std::string relicBonusName;  // The authoring name; never shown.
    bool isUsageTarget = false;
    TargetImpactRelicType usageTarget{};
    std::string usageTargetId;
    TargetImpactRelicType targetImpact{};
    std::string targetImpactId;
    std::string description;  // Shown when the key has no text.

    // A template with the markers {usage-target} and {target-impact}, and {0} and {1} for x and y.
    std::string LocalizedDescriptionString() const;
    std::string GetTitleUsageTarget() const;
    std::string GetTitleImpactTarget() const;
    void Read(const DataNode& in);
};

// The relic catalogue: groups, level tables, prices and bonus definitions. The rows' authoring labels ("Level {0} ->
// Relic = {1}" for a find, "Level {0} -> Resource = {1}" for a promotion, and those of groups and bonuses) are the
// table editor's alone: the game never shows them.
struct RelicConfig {
    std::vector<RelicKeyLanguage> relicKeyLanguages;
    std::vector<RelicGroup> relicGroups;  // In RelicGroupType order, which is also the order of finding.
    std::vector<RelicData> relicDatas;
    std::vector<RelicUnlockCost> relicUnlockCost;  // Row i prices a find when i relics are found.
    std::vector<RelicPromoteCost> relicPromoteCost;
    std::vector<RelicBonus> relicBonus;

    const RelicGroup* GetRelicGroup(const std::string& relicId) const;
    const RelicData* GetRelicData(const std::string& relicId) const;
    const RelicBonus* GetRelicBonus(const std::string& relicBonusId) const;
    const std::vector<RelicTextAsset>* GetAllRelicStats(const std::string& relicId) const;
    int GetMaxLevelUpgradeRelic(const std::string& relicId) const;
    int GetMaxLevelPromoteRelic() const;
    std::string GetTitleLanguage(KeyTitleRelic key, const std::string& defaultText) const;
    void Read(const DataNode& in);
};
