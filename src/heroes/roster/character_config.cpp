#include "heroes/roster/character_config.h"

#include <algorithm>

#include "core/game_controller.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

namespace {

// The rarity, stat and type tables may leave a row out: a key without one gives the empty value, so its icon, frame
// or name shows nothing rather than read through nothing.
template <class Row, class Key, class Value>
Value ColumnOf(const std::vector<Row>& rows, Key Row::* keyField, Key key, Value Row::* column) {
    const Row* row = FindBy(rows, keyField, key);
    return row ? row->*column : Value{};
}

}  // namespace

void CharacterLevelConfig::Read(const DataNode& in) {
    in.Field("expToNextLevel", expToNextLevel);
}

void CharacterLevelProgress::Read(const DataNode& in) {
    const DataNode rows = in["levelProgression"];
    rows.To(levelProgression);
    // The first hero is held at level 1 or above from start-up on: a table of one row has no level 1, and holding it
    // there would clamp its level to a range from 1 down to 0, which has no answer.
    rows.Require(levelProgression.size() >= 2, "needs at least 2 rows");
    // The bar counts the experience of row 0 against a hero's level while the level never counts it, so any other
    // amount there would show a bar out of step with the level. Later rows may ask for anything: a level that asks
    // for nothing is reached with the one before it, and one below nothing fills no bar.
    rows.items().front().Require(levelProgression.front().expToNextLevel == 0, "must need 0 experience at level 0");
}

void BonusStatsByRarity::Read(const DataNode& in) {
    in.Field("rarity", rarity);
    in.Field("values", values);
}

float CharacterPromotion::GetBonusStats(CharacterRarity rarity) const {
    return ColumnOf(bonusStats, &BonusStatsByRarity::rarity, rarity, &BonusStatsByRarity::values);
}

void CharacterPromotion::Activate(bool toActive, CharacterRarity rarity) const {
    const float bonus = GetBonusStats(rarity);
    GameController::UpdateBonusStats(StatsSource::CharacterPromotion, PlayerStats::ATK, toActive ? bonus : -bonus);
}

void CharacterPromotion::Read(const DataNode& in) {
    in.Field("promotionLevel", promotionLevel);
    in.Field("maxCharacterLevel", maxCharacterLevel);
    in.Field("coin", coin);
    in.Field("tear", tear);
    in.Field("bonusStats", bonusStats);
    // A price below nothing would pay the player coins or tears for the promotion.
    in.Require(coin >= 0 && tear >= 0, "must not have a negative price");
}

void CharacterRarityIcon::Read(const DataNode& in) {
    in.Field("rarity", rarity);
    in.Field("rarityIcon", rarityIcon);
    in.Field("rarityFrame", rarityFrame);
}

void CharacterOwnedStatsIcon::Read(const DataNode& in) {
    in.Field("playerStats", playerStats);
    in.Field("icon", icon);
}

void CharacterTypeConfig::Read(const DataNode& in) {
    in.Field("nameDisplay", nameDisplay);
    in.Field("localeNameKey", localeNameKey);
    in.Field("fragmentType", fragmentType);
    in.Field("characterTypeIcon", characterTypeIcon);
}

const Character* CharacterConfig::GetCharacter(const std::string& characterID) const {
    return FindBy(characters, &Character::characterID, characterID);
}

const Character* CharacterConfig::GetRemoteDefaultCharacter(const std::string& id) const {
    const Character* character = GetCharacter(id);
    return character ? character : GetDefaultCharacter();
}

const Character* CharacterConfig::GetFirstPurchaseCharacter() const {
    return FindBy(characters, &Character::obtainSource, CharacterObtainSource::FirstPurchase);
}

std::vector<const Character*> CharacterConfig::GetAlchemyCharacters() const {
    std::vector<const Character*> crafted;
    for (const Character& character : characters) {
        if (character.obtainSource == CharacterObtainSource::Alchemy) crafted.push_back(&character);
    }
    return crafted;
}

const CharacterPromotion* CharacterConfig::GetPromotion(int level) const {
    return FindBy(promotions, &CharacterPromotion::promotionLevel, level);
}

const CharacterLevelConfig* CharacterConfig::GetCharacterProgress(int level) const {
    return FindAt(characterLevelProgress.levelProgression, level);
}

SpriteName CharacterConfig::GetRarityIcon(CharacterRarity rarity) const {
    return ColumnOf(characterRarityIcons, &CharacterRarityIcon::rarity, rarity, &CharacterRarityIcon::rarityIcon);
}

SpriteName CharacterConfig::GetRarityFrame(CharacterRarity rarity) const {
    return ColumnOf(characterRarityIcons, &CharacterRarityIcon::rarity, rarity, &CharacterRarityIcon::rarityFrame);
}

SpriteName CharacterConfig::GetStatsIcon(PlayerStats stat) const {
    return ColumnOf(statsIcons, &CharacterOwnedStatsIcon::playerStats, stat, &CharacterOwnedStatsIcon::icon);
}

SpriteName CharacterConfig::GetCharacterTypeIcon(ResourceType type) const {
    return ColumnOf(characterTypeConfigs, &CharacterTypeConfig::fragmentType, type,
                    &CharacterTypeConfig::characterTypeIcon);
}

std::string CharacterConfig::GetCharacterTypeNameDisplay(ResourceType type) const {
    return ColumnOf(characterTypeConfigs, &CharacterTypeConfig::fragmentType, type, &CharacterTypeConfig::nameDisplay);
}

TextKey CharacterConfig::GetCharacterTypeLocaleNameKey(ResourceType type) const {
    return ColumnOf(characterTypeConfigs, &CharacterTypeConfig::fragmentType, type,
                    &CharacterTypeConfig::localeNameKey);
}

void CharacterConfig::MigrateRemoteableConfigData(const std::string& from, const std::string& to) {
    const Character* look = FindBy(remoteCharacters, &Character::characterID, from);
    const auto hero = std::ranges::find(characters, to, &Character::characterID);
    if (!look || hero == characters.end()) return;

    hero->characterName = look->characterName;
    hero->itemIcon = look->itemIcon;
    hero->icon = look->icon;
    hero->skin = look->skin;
    hero->weaponSkin = look->weaponSkin;
    hero->animationAttack = look->animationAttack;
    hero->animationIdle = look->animationIdle;
    hero->animationPromotion = look->animationPromotion;
    hero->animationRun = look->animationRun;
    hero->bulletPrefab = look->bulletPrefab;
}

void CharacterConfig::Read(const DataNode& in) {
    in["characterLevelProgress"].Linked().To(characterLevelProgress);
    in.Optional("unPromoteMaxLevel", unPromoteMaxLevel);
    in.Optional("remoteCharacters", remoteCharacters);
    in.Field("characters", characters);
    in.Field("promotions", promotions);
    in.Optional("characterRarityIcons", characterRarityIcons);
    in.Optional("statsIcons", statsIcons);
    in.Optional("characterTypeConfigs", characterTypeConfigs);
    in.Optional("unitSkillConfig", unitSkillConfig);

    // The first hero is the one a new player owns. Every saved value of a hero is kept under its id, so two heroes of
    // one id would share their level, experience and ownership.
    in["characters"].Require(!characters.empty(), "needs at least one hero");
    in["characters"].Require(AllDistinct(characters, &Character::characterID), "names a hero twice");
    // The hero screen holds one display per owned effect and fills only as many as the hero shown has, so a hero with
    // fewer would show the effects of the hero looked at before it.
    for (int index = 0; const DataNode& row : in["characters"].items()) {
        const Character& hero = characters[index++];
        row.Require(hero.ownedEffects.size() == characters.front().ownedEffects.size(),
                    "must have as many owned effects as the first hero");
    }

    // A promotion is looked up by the level after the hero's own, so a level skipped or out of order would leave every
    // row after it out of reach. A cap may stand anywhere: a hero already past it is simply at its highest level.
    int cap = unPromoteMaxLevel;
    for (int index = 0; const DataNode& row : in["promotions"].items()) {
        const CharacterPromotion& promotion = promotions[index++];
        row.Require(promotion.promotionLevel == index, "must continue the promotion levels 1, 2, 3...");
        cap = std::max(cap, promotion.maxCharacterLevel);
    }
    // A cap past the level table would let a hero at the table's last row take shards without ever reaching the level
    // that the cap promises.
    in["characterLevelProgress"].Require(cap < levelCount(), "must have a row for the highest level cap");
}
