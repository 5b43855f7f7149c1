#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event_payloads.h"
#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "engine/base/geometry.h"

class DataNode;
class Label;

// A price that cannot be paid is pure red. An ink edge would swallow it, so it takes a bone one instead.
inline constexpr Color TOO_DEAR_COLOR{1, 0, 0, 1};
inline constexpr Color TOO_DEAR_EDGE = Color::FromHex(0xfffdf2);
inline constexpr Color PRICE_EDGE = Color::FromHex(0x21152f);

// White with the ink edge when affordable, else red with the bone edge; `color` false leaves the text's colour to
// its own tags.
void ShowAffordable(Label& label, bool affordable, bool color = true);

NAMED_ENUM(ConstTitle, OwnedEffect, Equip, Enhance, EnhanceAll, Remove, EquippedEffect, Close, OK, ViewAds, Promotion,
           Equipped, Unowned, MaxLevel, ItemLevel, Day, Price, EnhanceMaterial, NotiNotEnoughCopperOffering,
           NotiNotEnoughSilverOffering, NotiNotEnoughGoldOffering, New, UniqueSkills, ReachHeroLevel,
           NotiNotEnoughMaterial);

struct RarityUIConfig {
    ItemRarity rarity = ItemRarity::Common;
    Color color;
    // The first for a valuable reveal, the second for an ordinary one.
    std::vector<LayoutName> summonEffects;
    LayoutName summonFrame;
    SpriteName starFrameSprite;
    LayoutName effectStarCircle;
    TextKey localeKey;

    void Read(const DataNode& in);
};

// One battle background of a mode's list.
struct BackgroundSprites {
    // The ground of the field's sections, in turn. The first identifies the set.
    std::vector<SpriteName> sprites;
    // The bands behind and before the ground, in the field's order: the art direction draws the scenery in layers that
    // scroll at their own speeds (sky, treeline, huts and water, reeds, foreground), which one ground sprite cannot.
    std::vector<SpriteName> layers;
};

struct PlayerStatsIcon {
    PlayerStats playerStats = PlayerStats::ATK;
    SpriteName icon;
    SpriteName magicItemIcon;

    void Read(const DataNode& in);
};

struct ConstLanguage {
    ConstTitle constTitle = ConstTitle::OwnedEffect;
    TextKey keyId;

    void Read(const DataNode& in);
    std::string LocalizedString() const;
};

// What many screens draw from one place: the look of each rarity, stat icons, common titles and scenery.
// A name is empty where the table has no row.
class UIConfig {
public:
    // The one in the configuration registry.
    static const UIConfig& Get();

    void Read(const DataNode& in);

    // By the rarity's enumeration, which keeps its number, rather than a bare int: a grade counted as a number is cast
    // where it is counted, so that a slot or a stat number cannot pick a frame unnoticed.
    const SpriteName& GetRarityFrame(ItemRarity rarity) const;
    const SpriteName& GetRarityCircleFrame(ItemRarity rarity) const;
    const SpriteName& GetStarRarityFrame(ItemRarity rarity) const;
    Color GetRarityTextColor(ItemRarity rarity) const;
    Color GetRarityTextColor(int index) const { return textColors.at(index).color; }
    const RarityUIConfig* GetRarityUIConfig(ItemRarity rarity) const;
    const SpriteName& GetItemProgressSprite(bool canEnhance) const { return equippableItemProgessSprites[canEnhance]; }
    LayoutName GetSummonEffect(ItemRarity rarity, bool isValuable) const;
    LayoutName GetSummonFrame(ItemRarity rarity) const;
    LayoutName GetStarHalo(ItemRarity rarity) const;
    TextKey GetRarityLocaleKey(ItemRarity rarity) const;
    SpriteName GetMainStatsIcon(PlayerStats stat) const;
    SpriteName GetMainStatsMagicItemIcon(PlayerStats stat) const;
    std::string GetMutipleLanguageByType(ConstTitle constTitle, const std::string& defaultTitle = {}) const;

    const BackgroundSprites& GetBackgroundSprite(int backgroundId, PlayMode playMode) const;
    // -1 when no set begins with the sprite.
    int GetBackgroundId(const SpriteName& sprite, PlayMode playMode) const;

private:
    static constexpr size_t RARITY_COUNT = 7;

    const std::vector<BackgroundSprites>& BackgroundsOf(PlayMode playMode) const;
    struct BackgroundList {
        PlayMode playMode;
        const char* key;
        std::vector<BackgroundSprites> UIConfig::* sets;
    };
    // Each mode's list and the key it is read from, the campaign's first.
    static const BackgroundList BACKGROUND_LISTS[8];

    // Lists of a fixed length, one entry per rarity and two bar sprites: a table of another length is refused as the
    // game loads, where a short one would stop the game at the first frame drawn for a rarity it lacks.
    std::array<SpriteName, RARITY_COUNT> rarityItemFrameSprites;
    std::array<SpriteName, RARITY_COUNT> rarityItemFrameCircleSprites;
    std::array<RarityUIConfig, RARITY_COUNT> textColors;
    std::array<SpriteName, 2> equippableItemProgessSprites;
    std::vector<PlayerStatsIcon> playerStatsIcons;
    std::vector<ConstLanguage> constLanguages;
    // The campaign's.
    std::vector<BackgroundSprites> backgroundSprites;
    std::vector<BackgroundSprites> backgroundBossRush;
    std::vector<BackgroundSprites> backgroundGoldRush;
    std::vector<BackgroundSprites> backgroundVillage;
    std::vector<BackgroundSprites> backgroundBullKing;
    std::vector<BackgroundSprites> backgroundLegion;
    std::vector<BackgroundSprites> backgroundUndeadRoom;
    std::vector<BackgroundSprites> backgroundAngryGiantNewbie;
};
