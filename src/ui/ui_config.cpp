#include "ui/ui_config.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "engine/assets/data_node.h"
#include "engine/ui/label.h"

namespace {

// A field of the first row whose key matches, or that field's default.
template <typename Rows, typename Row, typename Key, typename Value>
Value LookUp(const Rows& rows, Key Row::* key, Key wanted, Value Row::* field) {
    const auto row = std::ranges::find(rows, wanted, key);
    return row == rows.end() ? Value{} : (*row).*field;
}

}  // namespace

const UIConfig::BackgroundList UIConfig::BACKGROUND_LISTS[8] = {
    {PlayMode::Normal, "backgroundSprites", &UIConfig::backgroundSprites},
    {PlayMode::BossRush, "backgroundBossRush", &UIConfig::backgroundBossRush},
    {PlayMode::GoldRush, "backgroundGoldRush", &UIConfig::backgroundGoldRush},
    {PlayMode::VillageRaid, "backgroundVillage", &UIConfig::backgroundVillage},
    {PlayMode::DwarvenKing, "backgroundBullKing", &UIConfig::backgroundBullKing},
    {PlayMode::Legion, "backgroundLegion", &UIConfig::backgroundLegion},
    {PlayMode::SecretUndeadRoom, "backgroundUndeadRoom", &UIConfig::backgroundUndeadRoom},
    {PlayMode::AngryGiantNewbie, "backgroundAngryGiantNewbie", &UIConfig::backgroundAngryGiantNewbie},
};

void RarityUIConfig::Read(const DataNode& in) {
    in.Field("rarity", rarity);
    in.Field("color", color);
    in.Optional("summonEffects", summonEffects);
    in.Optional("summonFrame", summonFrame);
    in.Field("starFrameSprite", starFrameSprite);
    in.Optional("effectStarCircle", effectStarCircle);
    in.Field("localeKey", localeKey);
}

void PlayerStatsIcon::Read(const DataNode& in) {
    in.Field("playerStats", playerStats);
    in.Field("icon", icon);
    // A row without a picture of its own for the magic items lends its upgrade icon: else the grade effects of that
    // stat would be drawn with no picture.
    magicItemIcon = in.Get("magicItemIcon", icon);
}

void ConstLanguage::Read(const DataNode& in) {
    in.Field("constTitle", constTitle);
    in.Field("keyId", keyId);
}

std::string ConstLanguage::LocalizedString() const {
    return GameUtils::GetLocalizedValueByKey(keyId);
}

const UIConfig& UIConfig::Get() {
    return *ConfigLoader::instance().uiConfig;
}

void UIConfig::Read(const DataNode& in) {
    in.Field("rarityItemFrameSprites", rarityItemFrameSprites);
    in.Field("rarityItemFrameCircleSprites", rarityItemFrameCircleSprites);
    in.Field("textColors", textColors);
    in.Field("equippableItemProgessSprites", equippableItemProgessSprites);
    in.Field("playerStatsIcons", playerStatsIcons);
    // A stat without a row would send its icon look-ups past the end of the list.
    for (PlayerStats stat : ValuesOf<PlayerStats>()) {
        const bool held =
            std::ranges::find(playerStatsIcons, stat, &PlayerStatsIcon::playerStats) != playerStatsIcons.end();
        in["playerStatsIcons"].Require(held, fmt::format("needs a row for {}", NameOf(stat)));
    }
    in.Field("constLanguages", constLanguages);
    for (const BackgroundList& list : BACKGROUND_LISTS) {
        std::vector<BackgroundSprites>& sets = this->*list.sets;
        for (const DataNode& row : in[list.key].items()) {
            BackgroundSprites& set = sets.emplace_back();
            row.Field("sprites", set.sprites);
            row.Field("layers", set.layers);
            // A set is known by its first sprite, and a mode draws its sets by a remainder of their count: an empty
            // set or list would have the look-ups read what is not there, or divide by zero.
            row.Require(!set.sprites.empty(), "needs a sprite");
        }
        in[list.key].Require(!sets.empty(), "needs a background");
    }
}

const SpriteName& UIConfig::GetRarityFrame(ItemRarity rarity) const {
    return rarityItemFrameSprites.at(static_cast<size_t>(rarity));
}

const SpriteName& UIConfig::GetRarityCircleFrame(ItemRarity rarity) const {
    return rarityItemFrameCircleSprites.at(static_cast<size_t>(rarity));
}

const SpriteName& UIConfig::GetStarRarityFrame(ItemRarity rarity) const {
    return textColors.at(static_cast<size_t>(rarity)).starFrameSprite;
}

Color UIConfig::GetRarityTextColor(ItemRarity rarity) const {
    return LookUp(textColors, &RarityUIConfig::rarity, rarity, &RarityUIConfig::color);
}

const RarityUIConfig* UIConfig::GetRarityUIConfig(ItemRarity rarity) const {
    const auto row = std::ranges::find(textColors, rarity, &RarityUIConfig::rarity);
    return row == textColors.end() ? nullptr : &*row;
}

LayoutName UIConfig::GetSummonEffect(ItemRarity rarity, bool isValuable) const {
    const auto effects = LookUp(textColors, &RarityUIConfig::rarity, rarity, &RarityUIConfig::summonEffects);
    // A row without effects, which the table allows, shows none rather than reading before its list.
    return effects.empty() ? LayoutName() : effects[std::min<size_t>(effects.size() - 1, isValuable ? 0 : 1)];
}

LayoutName UIConfig::GetSummonFrame(ItemRarity rarity) const {
    return LookUp(textColors, &RarityUIConfig::rarity, rarity, &RarityUIConfig::summonFrame);
}

LayoutName UIConfig::GetStarHalo(ItemRarity rarity) const {
    return LookUp(textColors, &RarityUIConfig::rarity, rarity, &RarityUIConfig::effectStarCircle);
}

TextKey UIConfig::GetRarityLocaleKey(ItemRarity rarity) const {
    return LookUp(textColors, &RarityUIConfig::rarity, rarity, &RarityUIConfig::localeKey);
}

// Reading the table requires a row for every stat.
SpriteName UIConfig::GetMainStatsIcon(PlayerStats stat) const {
    return std::ranges::find(playerStatsIcons, stat, &PlayerStatsIcon::playerStats)->icon;
}

SpriteName UIConfig::GetMainStatsMagicItemIcon(PlayerStats stat) const {
    return std::ranges::find(playerStatsIcons, stat, &PlayerStatsIcon::playerStats)->magicItemIcon;
}

std::string UIConfig::GetMutipleLanguageByType(ConstTitle constTitle, const std::string& defaultTitle) const {
    const auto row = std::ranges::find(constLanguages, constTitle, &ConstLanguage::constTitle);
    const std::string text = row == constLanguages.end() ? "" : row->LocalizedString();
    return text.empty() ? defaultTitle : text;
}

// Reading the table requires sets for every mode; a mode number outside them fights on the campaign's, not on none.
const std::vector<BackgroundSprites>& UIConfig::BackgroundsOf(PlayMode playMode) const {
    const auto list = std::ranges::find(BACKGROUND_LISTS, playMode, &BackgroundList::playMode);
    return this->*(list == std::end(BACKGROUND_LISTS) ? BACKGROUND_LISTS[0] : *list).sets;
}

const BackgroundSprites& UIConfig::GetBackgroundSprite(int backgroundId, PlayMode playMode) const {
    const auto& sets = BackgroundsOf(playMode);
    // A negative id, from a damaged save, takes the first set instead of reading far outside the list.
    return sets[static_cast<size_t>(std::max(backgroundId, 0)) % sets.size()];
}

int UIConfig::GetBackgroundId(const SpriteName& sprite, PlayMode playMode) const {
    const auto& sets = BackgroundsOf(playMode);
    const auto match = std::ranges::find_if(sets, [&](const auto& set) { return set.sprites.front() == sprite; });
    return match == sets.end() ? -1 : static_cast<int>(match - sets.begin());
}

void ShowAffordable(Label& label, bool affordable, bool color) {
    if (color) label.SetColor(affordable ? Color{} : TOO_DEAR_COLOR);
    label.SetOutlineColor(affordable ? PRICE_EDGE : TOO_DEAR_EDGE);
}
