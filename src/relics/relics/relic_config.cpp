#include "relics/relics/relic_config.h"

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

namespace {

std::string TitleOf(TargetImpactRelicType target, const std::string& id) {
    if (id.empty()) return {};
    // The checks between tables hold a named target to a skill or a companion type of its kind.
    // A skill's `itemName` is a text key, which shown as it stands would read as a key: the title is its localized
    // text.
    if (target == TargetImpactRelicType::Skill) return ConfigLoader::instance().skillConfig->GetSkill(id)->GetName();
    if (target == TargetImpactRelicType::Companion) return CompanionModel::GetCompanionType(id)->GetName();
    return {};
}

}  // namespace

std::string RelicKeyLanguage::LocalizedString() const {
    return GameUtils::GetLocalizedValueByKey(keyId);
}

void RelicKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitleRelic", keyTitleRelic);
    in.Field("keyId", keyId);
}

std::string RelicGroup::LocalizedNameString() const {
    const std::string name = GameUtils::GetLocalizedValueByKey(relicKeyLanguage);
    return name.empty() ? relicGroupName : name;
}

void RelicGroup::Read(const DataNode& in) {
    ReadStoredId(in, "relicGroupId", relicGroupId);
    in.Optional("relicKeyLanguage", relicKeyLanguage);
    in.Optional("relicGroupName", relicGroupName);
    in.Field("relicGroups", relicGroups);
    in.Optional("icon", icon);
}

void RelicTextAsset::Read(const DataNode& in) {
    in.Field("level", level);
    in.Optional("enhanceCost", enhanceCost);
    in.Optional("ownedAtk", ownedAtk);
    in.Optional("ownedHp", ownedHp);
    in.Optional("x", x);
    in.Optional("y", y);
    // A price below nothing would pay the player forks for each upgrade.
    in.Require(enhanceCost >= 0, "the cost must not be negative");
}

void RelicUsageSkill::Read(const DataNode& in) {
    in.Field("usageSkillType", usageSkillType);
    in.Optional("skillId", skillId);
}

void RelicUsageCompanion::Read(const DataNode& in) {
    in.Field("companionTypes", companionTypes);
    in.Field("requirementValue", requirementValue);
}

void RelicImpactPlayer::Read(const DataNode& in) {
    in.Optional("relicImpactPlayerType", relicImpactPlayerType);
    in.Field("stat", stat);
}

void RelicImpactSkill::Read(const DataNode& in) {
    in.Field("impactSkillType", impactSkillType);
    in.Optional("skillId", skillId);
    in.Optional("itemRaritySkill", itemRaritySkill);
    in.Optional("changeSkillId", changeSkillId);
}

void RelicImpactCompanion::Read(const DataNode& in) {
    in.Field("impactCompanionType", impactCompanionType);
    in.Optional("companionId", companionId);
    in.Optional("companionTypes", companionTypes);
}

void RelicImpactEnemy::Read(const DataNode& in) {
    in.Field("impactEnemyType", impactEnemyType);
}

// The name is shown as written, in every language.
std::string RelicData::GetName() const {
    return relicName;
}

RelicTextAsset RelicData::GetRelicStatByLevel(int level) const {
    const RelicTextAsset* row = FindBy(statsContainer.relicStats, &RelicTextAsset::level, level);
    return row ? *row : RelicTextAsset{};
}

double RelicData::GetEnhanceCost(int level) const {
    return GetRelicStatByLevel(level).enhanceCost;
}

int RelicData::GetMaxUpgradeLevel() const {
    return statsContainer.relicStats.back().level;
}

void RelicData::Read(const DataNode& in) {
    ReadStoredId(in, "relicId", relicId);
    in.Optional("relicName", relicName);
    in.Optional("icon", icon);
    Catalogue::ReadRows(in["statsContainer"], "relicStats", statsContainer.relicStats);
    in.Field("relicBonusId", relicBonusId);
    in.Optional("usageSkills", usageSkills);
    in.Optional("usageCompanions", usageCompanions);
    in.Optional("impactPlayers", impactPlayers);
    in.Optional("impactSkills", impactSkills);
    in.Optional("impactCompanions", impactCompanions);
    in.Optional("impactEnemys", impactEnemys);
    // A relic without rows would have no top level to read, and a missing or repeated level would make the count of
    // rows and the last row's level, which the screens and the upgrades each take for the top, disagree.
    TableChecks::RequireLevelsFromOne(in["statsContainer"]["relicStats"], statsContainer.relicStats);
    // Only x and y are given to hero stats: a third stat would book nothing while the relic is worn, or, booked each
    // wave, take the first stat's x.
    in.Require(impactPlayers.size() <= 2, "a relic has values for two hero stats at most");
}

void RelicUnlockCost::Read(const DataNode& in) {
    in.Optional("level", level);
    in.Field("relic", relic);
    // A price below nothing would pay the player forks for each find.
    in["relic"].Require(relic >= 0, "must not be negative");
}

void RelicPromoteCost::Read(const DataNode& in) {
    in.Field("level", level);
    in.Field("resourceId", resourceId);
    in.Field("value", value);
    // A price below nothing would pay the player the currency for each promotion.
    in.Require(value >= 0, "the cost must not be negative");
}

std::string RelicBonus::LocalizedDescriptionString() const {
    // Filled, unlike a group's name: a template may name a skill through a nested entry ("{@SKILL_PUFFBALL_BOMB}"),
    // which read as stored would show the marker instead of the name. The slots it leaves are the screens' to fill.
    const std::string text = GameUtils::GetLocalizedStringByKey(relicKeyLanguage);
    return text.empty() ? description : text;
}

std::string RelicBonus::GetTitleUsageTarget() const {
    return TitleOf(usageTarget, usageTargetId);
}

std::string RelicBonus::GetTitleImpactTarget() const {
    return TitleOf(targetImpact, targetImpactId);
}

void RelicBonus::Read(const DataNode& in) {
    in.Field("relicBonusId", relicBonusId);
    in.Optional("relicKeyLanguage", relicKeyLanguage);
    in.Optional("relicBonusName", relicBonusName);
    in.Optional("isUsageTarget", isUsageTarget);
    in.Optional("usageTarget", usageTarget);
    in.Optional("usageTargetId", usageTargetId);
    in.Field("targetImpact", targetImpact);
    in.Optional("targetImpactId", targetImpactId);
    in.Optional("description", description);
}

const RelicGroup* RelicConfig::GetRelicGroup(const std::string& relicId) const {
    return FindIf(relicGroups, [&](const RelicGroup& group) { return Contains(group.relicGroups, relicId); });
}

const RelicData* RelicConfig::GetRelicData(const std::string& relicId) const {
    return FindBy(relicDatas, &RelicData::relicId, relicId);
}

const RelicBonus* RelicConfig::GetRelicBonus(const std::string& relicBonusId) const {
    return FindBy(relicBonus, &RelicBonus::relicBonusId, relicBonusId);
}

const std::vector<RelicTextAsset>* RelicConfig::GetAllRelicStats(const std::string& relicId) const {
    const RelicData* relic = GetRelicData(relicId);
    return relic ? &relic->statsContainer.relicStats : nullptr;
}

int RelicConfig::GetMaxLevelUpgradeRelic(const std::string& relicId) const {
    const std::vector<RelicTextAsset>* rows = GetAllRelicStats(relicId);
    return rows ? static_cast<int>(rows->size()) : 0;
}

int RelicConfig::GetMaxLevelPromoteRelic() const {
    return static_cast<int>(relicPromoteCost.size());
}

std::string RelicConfig::GetTitleLanguage(KeyTitleRelic key, const std::string& defaultText) const {
    const RelicKeyLanguage* entry = FindBy(relicKeyLanguages, &RelicKeyLanguage::keyTitleRelic, key);
    const std::string text = entry ? entry->LocalizedString() : "";
    return text.empty() ? defaultText : text;
}

void RelicConfig::Read(const DataNode& in) {
    in.Optional("relicKeyLanguages", relicKeyLanguages);
    in.Field("relicGroups", relicGroups);
    in.Field("relicDatas", relicDatas);
    in.Field("relicUnlockCost", relicUnlockCost);
    in.Optional("relicPromoteCost", relicPromoteCost);
    in.Field("relicBonus", relicBonus);

    // Two groups of one id would share one worn slot: putting on a relic of one would take off the other's.
    TableChecks::RequireUnique(in["relicGroups"], relicGroups, &RelicGroup::relicGroupId);
    // A repeated relic id could never be found a second time, so the count of found relics would never reach the
    // number of relics and the find button would stay with nothing left to find.
    TableChecks::RequireUnique(in["relicDatas"], relicDatas, &RelicData::relicId);
    // A relic in no group could never be found, so the find would stay offered with nothing left to find, and a listed
    // id with no relic would stop the screen that draws its group.
    TableChecks::RequireGrouped(in["relicGroups"], relicGroups, &RelicGroup::relicGroups, relicDatas,
                                &RelicData::relicId);
    // The last price covers every find past the table: with none, the price of a find would be read past the end of an
    // empty table, and crash the relic screen that shows it.
    in["relicUnlockCost"].Require(!relicUnlockCost.empty(), "needs at least one price");

    // A promotion falls due only after those above it, so one out of order, or a second at the same level, would never
    // fall due and the relic would be upgraded past it unpromoted.
    int lastPromotion = 0;
    for (const RelicPromoteCost& promotion : relicPromoteCost) {
        in["relicPromoteCost"].Require(promotion.level > lastPromotion, "must be in rising order of level");
        lastPromotion = promotion.level;
    }
    // Every reader looks the bonus up by its id: a relic whose bonus is missing would stop the game when described or
    // worn.
    for (const DataNode& relic : in["relicDatas"].items()) {
        relic["relicBonusId"].Require(GetRelicBonus(relic["relicBonusId"].As<std::string>()), "names no bonus");
    }
}
