#pragma once

#include <string>
#include <vector>

#include "heroes/roster/character.h"
#include "heroes/roster/unit_skill.h"

// The level number written beside each row is not read: a row's level is its place in the table.
struct CharacterLevelConfig {
    int expToNextLevel = 0;

    void Read(const DataNode& in);
};

// Row i is hero level i.
struct CharacterLevelProgress {
    std::vector<CharacterLevelConfig> levelProgression;

    void Read(const DataNode& in);
};

struct BonusStatsByRarity {
    CharacterRarity rarity = CharacterRarity::F;
    // The whole ATK percentage at this promotion level, not the step from the one before.
    float values = 0;

    void Read(const DataNode& in);
};

// One promotion level: what it costs, the level cap that it sets and the ATK that it gives.
struct CharacterPromotion {
    int promotionLevel = 0;
    int maxCharacterLevel = 0;
    double coin = 0;
    double tear = 0;
    std::vector<BonusStatsByRarity> bonusStats;

    float GetBonusStats(CharacterRarity rarity) const;
    void Activate(bool toActive, CharacterRarity rarity) const;

    void Read(const DataNode& in);
};

struct CharacterRarityIcon {
    CharacterRarity rarity = CharacterRarity::F;
    SpriteName rarityIcon;
    SpriteName rarityFrame;

    void Read(const DataNode& in);
};

struct CharacterOwnedStatsIcon {
    PlayerStats playerStats = PlayerStats::ATK;
    SpriteName icon;

    void Read(const DataNode& in);
};

struct CharacterTypeConfig {
    std::string nameDisplay;
    TextKey localeNameKey;
    ResourceType fragmentType = ResourceType::CharacterFragmentForest;
    SpriteName characterTypeIcon;

    void Read(const DataNode& in);
};

// The hero catalogue with the tables that all heroes share. A look-up that finds nothing gives null or an empty name.
// It is data, with no "Tinkerfall/Character Config" menu entry to create it with.
class CharacterConfig {
public:
    CharacterLevelProgress characterLevelProgress;
    int unPromoteMaxLevel = 100;
    // Other looks that a remote value can lay onto a hero of the catalogue.
    std::vector<Character> remoteCharacters;
    // In screen order; a new player owns the first.
    std::vector<Character> characters;
    std::vector<CharacterPromotion> promotions;
    std::vector<CharacterRarityIcon> characterRarityIcons;
    std::vector<CharacterOwnedStatsIcon> statsIcons;
    std::vector<CharacterTypeConfig> characterTypeConfigs;
    UnitSkillConfig unitSkillConfig;

    const Character* GetDefaultCharacter() const { return &characters.front(); }
    const Character* GetCharacter(const std::string& characterID) const;
    const Character* GetRemoteDefaultCharacter(const std::string& id) const;
    const Character* GetFirstPurchaseCharacter() const;
    std::vector<const Character*> GetAlchemyCharacters() const;

    const CharacterPromotion* GetPromotion(int level) const;
    int MaxPromotionLevel() const { return promotions.empty() ? 0 : promotions.back().promotionLevel; }
    int MaxUnPromoteLevel() const { return unPromoteMaxLevel; }
    const CharacterLevelConfig* GetCharacterProgress(int level) const;
    int levelCount() const { return static_cast<int>(characterLevelProgress.levelProgression.size()); }

    SpriteName GetRarityIcon(CharacterRarity rarity) const;
    SpriteName GetRarityFrame(CharacterRarity rarity) const;
    SpriteName GetStatsIcon(PlayerStats stat) const;
    SpriteName GetCharacterTypeIcon(ResourceType type) const;
    std::string GetCharacterTypeNameDisplay(ResourceType type) const;
    TextKey GetCharacterTypeLocaleNameKey(ResourceType type) const;

    // Gives the catalogue's hero `to` the name and looks of the remote hero `from` for the rest of the run.
    void MigrateRemoteableConfigData(const std::string& from, const std::string& to);

    void Read(const DataNode& in);
};
