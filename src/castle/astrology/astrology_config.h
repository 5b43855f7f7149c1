#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"
#include "heroes/roster/character.h"

class DisplayableItem;

NAMED_ENUM(ObserverType, DiscoverStar = 0, Resource, AstrologyExp);
NAMED_ENUM(StarConditionType, Hero = 0, Weapon, Armor, Ring, Talisman, Toy, Earring, Companion, Skill);
NAMED_ENUM(AstrologyStatsType, EquippedHeroBasicDamage = 0, EquippedCompanionAttack, EquippedCompanionOwnedEffect,
           AddTagToCompanion, IncreaseCardChargeSpeed, EquippedSkillOwnedEffect, EquippedSkillCooldown,
           EquippedSkillDamage);

// One rule of what a star accepts. In a table, each filter is switched on by the presence of its value.
struct StarConditionConfig {
    StarConditionType conditionType{};
    std::string itemID;
    bool filterByItemRarity = false;
    ItemRarity itemRarity{};
    bool filterByRarity = false;
    CharacterRarity characterRarity{};
    bool filterByType = false;
    ResourceType characterFragmentType{};
    bool filterByCompanionType = false;
    std::vector<std::string> companionTypes;

    void Read(const DataNode& in);
};

// A hero or an item that may be placed on a star.
struct StarEligible {
    std::string id;
    const DisplayableItem* item = nullptr;
    bool isHero = false;
};

struct Star {
    std::string starID;
    std::string starName;
    ItemRarity starRarity{};
    bool useBasicStats = true;
    AstrologyStatsType astrologyStatsType{};
    std::string bonusCompanionTag;
    int levelCondition = 0;
    std::vector<StarConditionConfig> conditions;

    std::string GetName() const;
    // Every catalogue entry that one of the conditions accepts, so that the list and its caption always agree.
    std::vector<StarEligible> eligibles() const;
    // Whether the player owns the entry at the star's level condition.
    bool IsReady(const StarEligible& entry) const;
    int GetMaxLevel() const;
    std::vector<std::string> GetConditionString() const;
    void Read(const DataNode& in);
};

struct Constellation {
    std::string constellationID;
    std::string constellationName;
    std::vector<Star> stars;

    std::string GetName() const;
    void Read(const DataNode& in);
};

// The bonus percentage of one kind of star, by star level. The text the values were typed as (`valueString`) and the
// authoring name are not kept: the game reads only the values.
struct AstrologyStatsConfig {
    TextKey nameLocaleKey;
    AstrologyStatsType statsType{};
    PlayerStats impactStats{};
    std::vector<float> values;

    float GetStatsValue(int level) const;
    void Read(const DataNode& in);
};

struct ObserverOption {
    ObserverType observerType{};
    ItemRarity starRarity{};
    ResourceType resourceType{};
    int value = 0;  // An amount, hours of idle coins, or experience.
    int exp = 0;
    SpriteName icon;
    float appearRate = 0;  // Cumulative upper bound on the scale 0 to 100.

    void Read(const DataNode& in);
};

struct AstrologyProgressStats {
    int exp = 0;  // Needed to reach this level from the one below.
    float atk = 0;
    float hp = 0;

    void Read(const DataNode& in);
};

struct AstrologyProgressContainer {
    // From level 0. A row carries no `level` of its own: its place in the list is its level, which is how every
    // look-up finds it.
    std::vector<AstrologyProgressStats> astrologyProgressStats;
};

// The star map, what an observation can show, and the astrology levels.
struct AstrologyConfig {
    // The data's `unlockType` and `unlockConditionValue`, kept as one rule, the form every gate of the game shares.
    UnlockRule unlock;
    std::vector<Constellation> constellations;
    std::vector<AstrologyStatsConfig> basicStatsList;
    std::vector<AstrologyStatsConfig> advanceStatsList;
    std::vector<ObserverOption> observerOptions;
    // The text the rows were filled from (`m_progressAsset`) is not kept: the game never reads it.
    AstrologyProgressContainer astrologyProgressContainer;

    // In map order; the first is the star of the very first observation. Gathered from the constellations rather
    // than kept as a second list, so that no star can be drawn that the map lacks, or shown that a draw never finds.
    std::vector<const Star*> allStars() const;
    int GetMaxAstrologyMaxLevel() const;
    float GetAstrologyAtk(int level) const;
    float GetAstrologyHp(int level) const;
    int GetAstrologyExpCondition(int level) const;
    const Constellation* GetConstellation(const std::string& constellationID) const;
    const Star* GetStar(const std::string& starID) const;
    const AstrologyStatsConfig* GetStatsConfig(AstrologyStatsType type, bool isBasic) const;
    const ObserverOption* GetDefaultObserverOption() const;
    const ObserverOption* GetObserverOption(int roll) const;
    const ObserverOption* GetRandomObserverOption() const;
    const Star* GetRandomStar() const;
    void Read(const DataNode& in);
};
