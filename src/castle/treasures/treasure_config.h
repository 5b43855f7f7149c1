#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"

NAMED_ENUM(TreasureBonusType, None = 0, Hero, Companion, Skill);
NAMED_ENUM(TreasureHeroType, None = 0, ThrowShuriken, ThrowWeapon, ShootGlowBall, ShootFireBall);
NAMED_ENUM(TreasureCompanionType, None = 0, Cast, SkillDamagePer, ATKPer, ATK);
NAMED_ENUM(TreasureSkillType, None = 0, Cast, ATKAndASPD, ATK, BulletAndATK, SpeedAndASPD);
NAMED_ENUM(ThrowBullet, ThrowShuriken = 0, ThrowWeapon, ThrowGlowBall, ShootFireBall);

// The treasures of which one can be worn at a time.
struct TreasureGroup {
    std::string treasureGroupId;
    TextKey languageId;
    std::string treasureGroupName;            // Shown when the key has no text.
    std::vector<std::string> treasureGroups;  // Treasure ids, in display order.

    std::string LocalizedNameString() const;
    void Read(const DataNode& in);
};

struct TreasureCost {
    double gold = 0;
    double silver = 0;
    double copper = 0;
};

// One level of a treasure; the cost of level 1 is the purchase price.
struct TreasureTextAsset {
    int level = 0;
    double copperCost = 0;
    double silverCost = 0;
    double goldCost = 0;
    double ownedAtk = 0;
    double ownedHp = 0;
    double x = 0;
    double y = 0;

    void Read(const DataNode& in);
};

struct TreasureTextAssetContainer {
    std::vector<TreasureTextAsset> treasureStats;
};

struct TreasureData {
    std::string treasureId;
    TextKey languageId;
    std::string treasureName;
    SpriteName icon;
    std::string treasureDescription;  // Shown when the key has no text.
    std::string treasureBonusId;
    // The level rows' source text `textConfig` is not kept: the game never reads it.
    TreasureTextAssetContainer statsContainer;

    std::string GetName() const;
    std::string LocalizedDescriptionString() const;
    // Both are all zero for a level that has no row.
    TreasureCost GetEnhanceCost(int level) const;
    TreasureTextAsset GetStatByLevel(int level) const;
    int GetMaxUpgradeLevel() const;
    void Read(const DataNode& in);
};

struct TreasureHero {
    TreasureHeroType heroType{};
    std::vector<PlayerStats> stats;
    float duration = 0;

    void Read(const DataNode& in);
};

struct TreasureCompanion {
    bool condition = false;
    std::string companionGroupId;
    int amountCompanion = 0;
    TreasureCompanionType companionType{};

    void Read(const DataNode& in);
};

struct TreasureSkill {
    std::string skillId;
    TreasureSkillType skillType{};
    bool hasSeconds = false;
    float duration = 0;

    void Read(const DataNode& in);
};

// In a table, each flag is set by the presence of its part. Switching the parts on and off (`UpdateTreasure`,
// `ClearAll`) belongs to editing the tables, which the game never does.
struct TreasureTarget {
    bool isHero = false;
    TreasureHero hero;
    bool isCompanion = false;
    TreasureCompanion companion;
    bool isSkill = false;
    TreasureSkill skill;

    std::string GetTitle() const;
    void Read(const DataNode& in);
};

// What wearing a treasure does: a condition, an effect while it holds, and an effect that needs none.
struct TreasureBonus {
    std::string bonusId;
    // Its name (`bonusName`), a label of the table that nothing shows, is not kept.
    TreasureBonusType targetBonus{};
    TreasureTarget treasureTarget;
    TreasureBonusType impactBonus{};
    TreasureTarget treasureImpact;
    TreasureBonusType immediatelyBonus{};
    TreasureTarget treasureImmediately;

    void Read(const DataNode& in);
};

// The treasure catalogue.
struct TreasureConfig {
    // The table's `unlockType` and `unlockConditionValue`, read into the gate that every feature shares.
    UnlockRule unlock;
    std::vector<TreasureGroup> treasureGroups;
    std::vector<TreasureData> treasureDatas;
    std::vector<TreasureBonus> treasureBonus;

    const TreasureGroup* GetTreasureGroup(const std::string& treasureGroupId) const;
    const TreasureGroup* GetTreasureGroupByTreasure(const std::string& treasureId) const;
    const TreasureData* GetTreasureData(const std::string& treasureId) const;
    const TreasureBonus* GetTreasureBonus(const std::string& bonusId) const;
    int GetMaxLevelUpgradeTreasure(const std::string& treasureId) const;
    void Read(const DataNode& in);
};
