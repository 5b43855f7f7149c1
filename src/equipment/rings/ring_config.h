#pragma once

#include <string>
#include <vector>

#include "equipment/equippable_item.h"
#include "equipment/rings/ring_data.h"

NAMED_ENUM(KeyTitleRing, ConstRingOption = 0, ConstBattleOption, ConstEnhanceReward, ConstEnhanceHero);

// What a forged ring of one grade can turn out to be; each strengthens one active skill.
class Ring : public EquippableItem {
public:
    void Read(const DataNode& in);

    // A whole percentage.
    float GetBonusSkillDamage(int ringLevel) const;

    RingRarity ringRarity = RingRarity::E;
    std::string skillID;
    float skillDamageSlope = 1;
    float skillDamageIntercept = 1;
    int levelAdditive = 0;
};

struct RingRarityConfig {
    void Read(const DataNode& in);

    RingRarity ringRarity = RingRarity::E;
    SpriteName rarityIcon;
    float baseAtk = 0;
    float baseHP = 0;
    std::vector<int> enhanceCosts;      // powder, from each enhance level to the next
    std::vector<int> dismantlePowders;  // one per enhance level, the top one included
};

// A head start in grade or level for a ring forged by a large enough squad.
struct RingBonusByCharacter {
    void Read(const DataNode& in);

    RingOptionType optionType = RingOptionType::GradeIncrease;
    int characterCountCondition = 0;
    int value = 0;
};

// What one enhancement multiplies ATK and HP by, for a band of ring levels.
struct RingEnhanceBonus {
    void Read(const DataNode& in);

    int minRingLevel = 0;
    int maxRingLevel = 0;
    float bonusRatio = 1;
};

struct RingOptionDetail {
    void Read(const DataNode& in);

    RingOptionType optionType = RingOptionType::GradeIncrease;
    PlayerStats impactStats = PlayerStats::ATK;
    TextKey descriptionLocaleKey;
    SpriteName iconOption;
    std::string description;  // shown when the key has no text
};

struct RingBattleOptionDetail {
    void Read(const DataNode& in);

    PlayerStats impactStats = PlayerStats::ATK;
    TextKey descriptionLocaleKey;
    SpriteName iconOption;
    std::string description;  // shown when the key has no text
};

struct RingKeyLanguage {
    void Read(const DataNode& in);

    std::string LocalizedString() const;

    KeyTitleRing keyTitle = KeyTitleRing::ConstRingOption;
    TextKey keyId;
};

// How an option card looks; both are empty for an option without details.
struct RingOptionLook {
    SpriteName icon;
    std::string description;
};

// The ring catalogue: definitions, grades, and the options that legion runs offer.
struct RingConfig {
    void Read(const DataNode& in);

    std::vector<const Ring*> GetRingsByRarity(RingRarity rarity) const;
    const Ring* GetRing(const std::string& ringID) const;
    // None for a grade without rings, whose forged ring is then not collected: a draw among no rings would read past
    // the list and crash.
    const Ring* GetRandomRingByRarity(RingRarity rarity) const;
    const RingRarityConfig* GetRingRarityConfig(RingRarity ringRarity) const;
    float GetEnhnaceBonusRatio(int ringLevel) const;

    RingOptionLook GetRingOptionDetail(RingOptionType optionType, PlayerStats stats) const;
    RingOptionLook GetRingBattleOptionDetail(PlayerStats stats) const;
    void UpdateValueBattleOption(RingBattleOption& option, bool refresh) const;
    std::string GetTitleLanguage(KeyTitleRing keyTitle, const std::string& defaultTitle) const;

    std::vector<RingKeyLanguage> keyLanguages;
    std::vector<Ring> rings;
    std::vector<RingOption> ringOptions;
    std::vector<RingBattleOption> ringBattleOptions;
    std::vector<RingRarityConfig> ringRarityConfigs;
    std::vector<RingBonusByCharacter> ringBonusByCharacters;
    std::vector<RingEnhanceBonus> ringEnhanceBonuses;
    std::vector<RingOptionDetail> ringOptionDetails;
    std::vector<RingBattleOptionDetail> ringBattleOptionDetails;
    int maxRingAmount = 30;
};
