#include "heroes/roster/character.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/save/value_text.h"
#include "core/stored_id.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "equipment/main_stats/main_stats.h"
#include "heroes/evolution/evolution_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"

namespace {

constexpr const char* AWAKENED_SKIN_SUFFIX = "_upgrade";

// The template first, then the stat's name, then the value written into `valueFormat`.
std::string DescribeBonus(std::string_view key, PlayerStats stat, float value, std::string_view valueFormat) {
    const std::string text = GameUtils::GetLocalizedValueByKey(key);
    const std::string statName = ConfigLoader::instance().mainStatsConfig->GetStatsName(stat);
    const std::string named = ReplaceAll(text, "/localized-stats-name/", statName);
    return ReplaceAll(named, "/value/", fmt::format(fmt::runtime(valueFormat), ToValueText(value)));
}

bool IsHeroType(ResourceType type) {
    return type >= ResourceType::CharacterFragmentForest && type <= ResourceType::CharacterFragmentCastle;
}

}  // namespace

void EvolutionNodeCost::Read(const DataNode& in) {
    in.Field("fragment", fragment);
    in.Field("expShard", expShard);
    // A cost below nothing would pay the player fragments or shards for the cell.
    in.Require(fragment >= 0 && expShard >= 0, "must not be negative");
}

void Evolution::Read(const DataNode& in) {
    in.Optional("itemIcon", itemIcon);
    in.Optional("icon", icon);
    in.Field("evolutionPrefab", evolutionPrefab);
    in.Field("costAwaken", costAwaken);
    in.Field("costSkillEvolution", costSkillEvolution);
}

std::string CharacterBonusEffect::GetDescription() const {
    return DescribeBonus("INCREASE_STATS_PERCENTAGE", impactStats, statsValue, "{0}");
}

// The localized text closes the colour tag.
std::string CharacterBonusEffect::GetColorfulDescription() const {
    return DescribeBonus("INCREASE_STATS_PERCENTAGE_COLORFUL", impactStats, statsValue, "<color=#4EF837>{0}");
}

void CharacterBonusEffect::Activate(bool toActive) const {
    GameController::UpdateBonusStats(StatsSource::CharacterPassive, impactStats, toActive ? statsValue : -statsValue);
    if (toActive) CharacterController::ActivateCharacterBonusEffct(this);
}

void CharacterBonusEffect::Read(const DataNode& in) {
    in.Field("levelUnlock", levelUnlock);
    in.Field("impactStats", impactStats);
    in.Field("statsValue", statsValue);
}

bool Character::isAwakened() const {
    return EvolutionModel::HasEvolution(characterID);
}

const SpriteName& Character::GetAvatarIcon() const {
    return isAwakened() ? evolution.icon : icon;
}

const SpriteName& Character::GetIconCircle() const {
    return isAwakened() ? evolution.itemIcon : itemIcon;
}

std::string Character::GetSkin() const {
    return isAwakened() ? skin + AWAKENED_SKIN_SUFFIX : skin;
}

std::string Character::GetWeaponSkin() const {
    return isAwakened() ? weaponSkin + AWAKENED_SKIN_SUFFIX : weaponSkin;
}

int Character::GetLevelUpCondition(int level) const {
    const CharacterLevelConfig* row = CharacterModel::characterConfig->GetCharacterProgress(level);
    return row ? row->expToNextLevel : 0;
}

int Character::GetExpToReach(int level) const {
    int total = 0;
    // Held at the largest int: a level table whose rows add up past it would wrap round to a negative total.
    for (int below = 1; below < level; ++below) total = SaturatingAdd(total, GetLevelUpCondition(below));
    return total;
}

std::pair<int, int> Character::CalculateExp() const {
    const int level = CharacterModel::CharacterLevel(characterID);
    const int needed = GetLevelUpCondition(level);
    if (needed < 0) return {0, 0};

    int gathered = CharacterModel::CharacterExp(characterID);
    // Held at the lowest count: a damaged save's experience near it would otherwise wrap round to a huge one.
    for (int below = 0; below < level; ++below) gathered = SaturatingAdd(gathered, -GetLevelUpCondition(below));
    return {gathered, needed};
}

int Character::LevelFromExp() const {
    const int lastLevel = CharacterModel::characterConfig->levelCount() - 1;
    // Counted wide: a damaged save's experience near the lowest int, or a damaged table's negative rows, would wrap
    // the remainder round in an int and stop at a wrong level.
    int64_t left = CharacterModel::CharacterExp(characterID);
    for (int level = 1; level < lastLevel; ++level) {
        left -= GetLevelUpCondition(level);
        if (left < 0) return level;
    }
    return std::max(lastLevel, 0);
}

const CharacterBonusEffect* Character::GetOwnedEffect(int index) const {
    return FindAt(ownedEffects, index);
}

const CharacterBonusEffect* Character::GetOwnedEffectByLevelUnlock(int unlockLevel) const {
    return FindBy(ownedEffects, &CharacterBonusEffect::levelUnlock, unlockLevel);
}

// The catalogue is written by hand and never saved back, so a hero without an id is refused rather than given a
// made-up one.
void Character::Read(const DataNode& in) {
    ReadStoredId(in, "characterID", characterID);
    in.Optional("characterName", characterName);
    in.Optional("itemIcon", itemIcon);
    in.Optional("icon", icon);
    in.Optional("rarity", rarity);
    in.Optional("fragmentType", fragmentType);
    // Any other resource as its type would be what crafting and evolving the hero spend, gems or coins say, and the
    // hero would show no type icon or name and suit no looting area.
    in.Require(IsHeroType(fragmentType), "needs one of the four hero fragments as its type");

    in.Optional("obtainSource", obtainSource);
    in.Optional("gemCost", gemCost);
    in.Optional("fragmentCondition", fragmentCondition);
    in.Optional("battlePassIds", battlePassIds);
    // A price below nothing would pay the player gems or fragments for the hero; one of nothing gives it away.
    in.Require(gemCost >= 0 && fragmentCondition >= 0, "must not have a negative price");

    in.Optional("skin", skin);
    in.Optional("weaponSkin", weaponSkin);
    in.Optional("animationAttack", animationAttack);
    in.Optional("animationIdle", animationIdle);
    in.Optional("animationRun", animationRun);
    in.Optional("animationPromotion", animationPromotion);
    in.Optional("bulletPrefab", bulletPrefab);

    in.Optional("ownedEffects", ownedEffects);
    in.Optional("unitSkillId", unitSkillId);
    in.Optional("hasEvolution", hasEvolution);
    if (hasEvolution) in.Field("evolution", evolution);
}
