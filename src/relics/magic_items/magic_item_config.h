#pragma once

#include <string>
#include <vector>

#include "relics/magic_items/magic_item.h"

NAMED_ENUM(MIBoxType, None = 0, Low, Advanced, Epic, Legendary);

struct MagicItemTypeConfig {
    MagicItemType magicItemType{};
    SpriteName typeIcon;
    SpriteName kitIcon;
    TextKey localizedNameKey;
    std::string typeIconSpriteAssetName;

    void Read(const DataNode& in);
};

struct MagicItemRarityConfig {
    MagicItemRarity rarity{};
    std::string rarityIconSA;
    float summonRate = 0;

    void Read(const DataNode& in);
};

struct MagicItemGradeEffectConfig {
    MagicItemGradeEffectType effectType{};
    TextKey localizeDescriptionKey;

    void Read(const DataNode& in);
};

// The percentage that an equipped item gives one stat, by rarity step and then by level.
struct MagicItemEquippedEffect {
    PlayerStats impactStats{};
    // Keyed by the step's number as its place in the list: the table gives every step from 0 up, in order.
    std::vector<std::vector<float>> valuesByRarity;

    void Read(const DataNode& in);
};

// What it takes to fuse an item of one rarity step into the next.
struct MagicItemFuseCondition {
    MagicItemRarity itemRarity{};
    int materialCount = 2;
    bool kitAccepted = false;
    bool materialSameName = false;
    bool materialSameRarity = false;
    MagicItemRarity materialRarity{};
    bool returnItemKit = false;

    void Read(const DataNode& in);
};

struct MIBoxConfig {
    MIBoxType boxType{};
    SpriteName boxIcon;
    TextKey nameLocaleKey;
    std::vector<MagicItemRarity> summonableRarities;
    std::vector<float> weightList;

    MagicItemRarity GetRandomRarity() const;
    void Read(const DataNode& in);
};

// The magic item catalogue with its value tables, costs, fuse rules and boxes.
struct MagicItemConfig {
    std::vector<MagicItem> allItems;
    std::vector<MagicItemTypeConfig> typeConfigs;
    std::vector<MagicItemRarityConfig> rarityConfigs;
    std::vector<MagicItemGradeEffectConfig> gradeEffectConfigs;
    // The cost list and the value tables are written as they are read: no editor text (`costsString`, `textAsset`)
    // stands behind them.
    std::vector<int> costs;  // Entry L is the MagicCore from level L to L + 1.
    std::vector<MagicItemFuseCondition> fuseConditions;
    std::vector<MagicItemEquippedEffect> equippedEffects;
    std::vector<MIBoxConfig> boxConfigs;

    const MagicItem* GetMagicItem(const std::string& itemID) const;
    const MagicItem* GetRandomItem() const;

    const SpriteName& GetTypeIcon(MagicItemType type) const;
    const SpriteName& GetKitIcon(MagicItemType type) const;
    const std::string& GetTypeSpriteAssetName(MagicItemType type) const;
    std::string GetTypeLocalizeString(MagicItemType type) const;
    std::string GetRaritySA(MagicItemRarity step) const;
    std::vector<MagicItemRarityConfig> GetSummonableRarities() const;
    const MagicItemGradeEffectConfig* GetGradeEffectConfig(MagicItemGradeEffectType type) const;

    int CostToNextLevel(int level) const;
    int UsedMagicCore(int level) const;
    const MagicItemFuseCondition* GetFuseCondition(MagicItemRarity step) const;
    MagicItemRarity GetMaterialRarity(MagicItemRarity step) const;

    float GetEquippedEffect(const MagicItem& item, MagicItemRarity step, int level) const;
    // Both give -1 when there is no value table.
    int MaxLevel(PlayerStats stat, MagicItemRarity step) const;
    int MaxItemLevel(const std::string& itemID, MagicItemRarity step) const;
    bool IsMaxLevel(PlayerStats stat, MagicItemRarity step, int level) const;
    static int GetEquippableItemRarity(int step);

    const MIBoxConfig* GetBox(MIBoxType type) const;
    void Read(const DataNode& in);
};
