#include "castle/treasures/treasure_config.h"

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/stored_id.h"
#include "engine/base/lookup.h"
#include "equipment/catalogue.h"
#include "equipment/items/skill.h"
#include "equipment/items/skill_config.h"
#include "relics/table_checks.h"

std::string TreasureGroup::LocalizedNameString() const {
    const std::string name = GameUtils::GetLocalizedValueByKey(languageId);
    return name.empty() ? treasureGroupName : name;
}

void TreasureGroup::Read(const DataNode& in) {
    ReadStoredId(in, "treasureGroupId", treasureGroupId);
    in.Optional("languageId", languageId);
    in.Optional("treasureGroupName", treasureGroupName);
    in.Field("treasureGroups", treasureGroups);
}

void TreasureTextAsset::Read(const DataNode& in) {
    in.Field("level", level);
    in.Optional("copperCost", copperCost);
    in.Optional("silverCost", silverCost);
    in.Optional("goldCost", goldCost);
    in.Optional("ownedAtk", ownedAtk);
    in.Optional("ownedHp", ownedHp);
    in.Optional("x", x);
    in.Optional("y", y);
}

// The name is shown as written, in every language.
std::string TreasureData::GetName() const {
    return treasureName;
}

std::string TreasureData::LocalizedDescriptionString() const {
    const std::string text = GameUtils::GetLocalizedValueByKey(languageId);
    return text.empty() ? treasureDescription : text;
}

TreasureCost TreasureData::GetEnhanceCost(int level) const {
    const TreasureTextAsset row = GetStatByLevel(level);
    return {row.goldCost, row.silverCost, row.copperCost};
}

TreasureTextAsset TreasureData::GetStatByLevel(int level) const {
    const TreasureTextAsset* row = FindBy(statsContainer.treasureStats, &TreasureTextAsset::level, level);
    return row ? *row : TreasureTextAsset{};
}

int TreasureData::GetMaxUpgradeLevel() const {
    return statsContainer.treasureStats.back().level;
}

void TreasureData::Read(const DataNode& in) {
    ReadStoredId(in, "treasureId", treasureId);
    in.Optional("languageId", languageId);
    in.Optional("treasureName", treasureName);
    in.Optional("icon", icon);
    in.Optional("treasureDescription", treasureDescription);
    in.Field("treasureBonusId", treasureBonusId);
    Catalogue::ReadRows(in["statsContainer"], "treasureStats", statsContainer.treasureStats);
    // The levels 1, 2, 3... in order: the top level is the last row's and an upgrade is held to the number of rows, so
    // after a gap every upgrade would charge for a level never reached, and rows out of order would end it early.
    TableChecks::RequireLevelsFromOne(in["statsContainer"]["treasureStats"], statsContainer.treasureStats);
}

void TreasureHero::Read(const DataNode& in) {
    in.Optional("heroType", heroType);
    in.Optional("stats", stats);
    in.Optional("duration", duration);
    if (heroType != TreasureHeroType::None) {
        // A throw of period 0 is never made; a negative period would leave no wait between throws, and the hero
        // would throw at every frame.
        in.Require(duration >= 0, "a throw needs a duration that is not negative");
    }
}

void TreasureCompanion::Read(const DataNode& in) {
    in.Optional("condition", condition);
    in.Optional("companionGroupId", companionGroupId);
    in.Optional("amountCompanion", amountCompanion);
    in.Optional("companionType", companionType);
}

void TreasureSkill::Read(const DataNode& in) {
    in.Optional("skillId", skillId);
    in.Optional("skillType", skillType);
    in.Optional("hasSeconds", hasSeconds);
    in.Optional("duration", duration);
}

// A skill or a companion type the game lacks (the table may leave either blank) gives no title, where reading it would
// crash. A skill's `itemName` is a text key, which shown as it stands would read as a key: the title is its localized
// text.
std::string TreasureTarget::GetTitle() const {
    if (isSkill) {
        if (const Skill* named = ConfigLoader::instance().skillConfig->GetSkill(skill.skillId)) return named->GetName();
    } else if (isCompanion) {
        if (const auto* type = CompanionModel::GetCompanionType(companion.companionGroupId)) return type->GetName();
    }
    return {};
}

void TreasureTarget::Read(const DataNode& in) {
    isHero = in.Has("hero");
    isCompanion = in.Has("companion");
    isSkill = in.Has("skill");
    in.Optional("hero", hero);
    in.Optional("companion", companion);
    in.Optional("skill", skill);
}

void TreasureBonus::Read(const DataNode& in) {
    in.Field("bonusId", bonusId);
    in.Optional("targetBonus", targetBonus);
    in.Optional("treasureTarget", treasureTarget);
    in.Optional("impactBonus", impactBonus);
    in.Optional("treasureImpact", treasureImpact);
    in.Optional("immediatelyBonus", immediatelyBonus);
    in.Optional("treasureImmediately", treasureImmediately);
}

const TreasureGroup* TreasureConfig::GetTreasureGroup(const std::string& treasureGroupId) const {
    return FindBy(treasureGroups, &TreasureGroup::treasureGroupId, treasureGroupId);
}

const TreasureGroup* TreasureConfig::GetTreasureGroupByTreasure(const std::string& treasureId) const {
    return FindIf(treasureGroups, [&](const auto& group) { return Contains(group.treasureGroups, treasureId); });
}

const TreasureData* TreasureConfig::GetTreasureData(const std::string& treasureId) const {
    return FindBy(treasureDatas, &TreasureData::treasureId, treasureId);
}

const TreasureBonus* TreasureConfig::GetTreasureBonus(const std::string& bonusId) const {
    return FindBy(treasureBonus, &TreasureBonus::bonusId, bonusId);
}

int TreasureConfig::GetMaxLevelUpgradeTreasure(const std::string& treasureId) const {
    const TreasureData* treasure = GetTreasureData(treasureId);
    return treasure ? static_cast<int>(treasure->statsContainer.treasureStats.size()) : 0;
}

void TreasureConfig::Read(const DataNode& in) {
    unlock.ReadFields(in, "unlockType", "unlockConditionValue", true);
    in.Field("treasureGroups", treasureGroups);
    in.Field("treasureDatas", treasureDatas);
    in.Field("treasureBonus", treasureBonus);

    // The save keeps levels, purchases and worn treasures by id, so two records of one id would share them; a treasure
    // in two groups could be worn twice over, and a group naming an unknown one would offer what does not exist.
    TableChecks::RequireUnique(in["treasureGroups"], treasureGroups, &TreasureGroup::treasureGroupId);
    TableChecks::RequireUnique(in["treasureDatas"], treasureDatas, &TreasureData::treasureId);
    TableChecks::RequireGrouped(in["treasureGroups"], treasureGroups, &TreasureGroup::treasureGroups, treasureDatas,
                                &TreasureData::treasureId);
    // The worn effects read a treasure's bonus without testing that it is there: a treasure that names no bonus
    // would crash the game when it is worn.
    for (const DataNode& treasure : in["treasureDatas"].items()) {
        const DataNode bonusId = treasure["treasureBonusId"];
        bonusId.Require(GetTreasureBonus(bonusId.As<std::string>()), "names no bonus");
    }
}
