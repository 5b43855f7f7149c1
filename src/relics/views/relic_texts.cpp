#include "relics/views/relic_texts.h"

#include <algorithm>

#include <fmt/format.h>

#include "companions/companion.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "engine/base/strings.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill.h"
#include "equipment/main_stats/main_stats.h"
#include "equipment/views/equippable_cell.h"
#include "relics/relics/relic_model.h"

namespace RelicTexts {

namespace {

void AddSkill(TargetItems& list, const std::string& skillId) {
    if (const Skill* skill = ModuleBridge::GetSkill(skillId)) list.items.push_back(skill);
}

void AddCompanionTypes(TargetItems& list, const std::vector<std::string>& types) {
    for (const std::string& type : types) {
        for (const Companion* companion : ModuleBridge::GetCompanionByType(type)) list.items.push_back(companion);
    }
}

TargetItems UsageTargets(const RelicData& relic, const RelicBonus& bonus) {
    TargetItems list;
    if (!bonus.isUsageTarget) return list;
    if (bonus.usageTarget == TargetImpactRelicType::Skill) {
        list.skills = true;
        for (const RelicUsageSkill& usage : relic.usageSkills) {
            if (usage.usageSkillType == RelicUsageSkillType::Once) AddSkill(list, usage.skillId);
        }
    } else if (bonus.usageTarget == TargetImpactRelicType::Companion) {
        for (const RelicUsageCompanion& usage : relic.usageCompanions) AddCompanionTypes(list, usage.companionTypes);
    }
    return list;
}

TargetItems ImpactTargets(const RelicData& relic, const RelicBonus& bonus) {
    TargetItems list;
    if (bonus.targetImpact == TargetImpactRelicType::Skill) {
        list.skills = true;
        for (const RelicImpactSkill& impact : relic.impactSkills) {
            switch (impact.impactSkillType) {
                case RelicImpactSkillType::ResetCoolDown:
                case RelicImpactSkillType::CastRandomSkillByType: break;
                case RelicImpactSkillType::ChangeDamageSkill: AddSkill(list, impact.changeSkillId); break;
                default: AddSkill(list, impact.skillId); break;
            }
        }
    } else if (bonus.targetImpact == TargetImpactRelicType::Companion) {
        for (const RelicImpactCompanion& impact : relic.impactCompanions) {
            switch (impact.impactCompanionType) {
                case RelicImpactCompanionType::IncreaseASPDByX:
                    if (const Companion* companion = CompanionModel::GetCompanion(impact.companionId)) {
                        list.items.push_back(companion);
                    }
                    break;
                case RelicImpactCompanionType::IncreaseASPDWithTypeByXPercent:
                case RelicImpactCompanionType::IncreaseASPDWithTypeByX:
                case RelicImpactCompanionType::ThrowMiniBombWithType:
                    AddCompanionTypes(list, impact.companionTypes);
                    break;
                default: break;
            }
        }
    }
    return list;
}

// The word after a number agrees with it: "[0?time|times]" reads "time" when {0} is 1 and "times" otherwise.
// Filled in as a bare number, a strike count of one would read "strikes 1 more times" ("golpea 1 veces más").
std::string AgreeWith(std::string text, std::string_view slot, double value) {
    const std::string open = fmt::format("[{}?", slot);
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const size_t bar = text.find('|', at);
        const size_t close = text.find(']', at);
        // A marker left open, or with its bar past its close, stays as it is written: cut by a bar or a close it lacks,
        // it would garble the text after it.
        if (bar == std::string::npos || close == std::string::npos || bar > close) break;
        const size_t from = at + open.size();
        const std::string word = value == 1 ? text.substr(from, bar - from) : text.substr(bar + 1, close - bar - 1);
        text.replace(at, close - at + 1, word);
        at += word.size();
    }
    return text;
}

// Every relic names a bonus of the table: the table's loader refuses one that does not.
const RelicBonus& BonusOf(const RelicData& relic) {
    return *RelicModel::GetRelicBonus(relic.relicBonusId);
}

}  // namespace

std::string ItemLevel(int level) {
    const std::string text = RelicModel::config->GetTitleLanguage(KeyTitleRelic::ItemLevel, "Level {level}");
    return ReplaceAll(text, "{level}", std::to_string(level));
}

std::string Title(ConstTitle title, const std::string& fallback) {
    return ConfigLoader::instance().uiConfig->GetMutipleLanguageByType(title, fallback);
}

std::string SpriteTag(ResourceType resource) {
    return fmt::format("<sprite name=\"{}\">", ConfigLoader::instance().resourceConfig->GetIconResource(resource));
}

std::string Description(const RelicData& relic) {
    const RelicBonus& bonus = BonusOf(relic);
    std::string text = bonus.LocalizedDescriptionString();
    if (bonus.isUsageTarget) text = ReplaceAll(text, "{usage-target}", bonus.GetTitleUsageTarget());
    text = ReplaceAll(text, "{target-impact}", bonus.GetTitleImpactTarget());
    const RelicTextAsset row = relic.GetRelicStatByLevel(RelicModel::GetUpgradeLevel(relic.relicId));
    text = AgreeWith(AgreeWith(std::move(text), "0", row.x), "1", row.y);
    // The values keep their decimals: in whole numbers a bonus of 0.2 would read as 0, and 3.6 as 3.
    text = ReplaceAll(text, "{0}", GameUtils::DoubleToString(row.x, -1));
    return ReplaceAll(text, "{1}", GameUtils::DoubleToString(row.y, -1));
}

// With its decimals, as the description's values: the owned bonus grows by fractions of a percent at each level.
std::string OwnedLine(PlayerStats stat, double value) {
    return ConfigLoader::instance().mainStatsConfig->GetStatsName(stat) + " + " + GameUtils::DoubleToString(value, -1) +
           "%";
}

BonusTarget TargetOfLink(const std::string& link) {
    if (link == "usage-target") return BonusTarget::UsageTarget;
    if (link == "target-impact") return BonusTarget::TargetImpact;
    return BonusTarget::None;
}

TargetItems ListTargets(const RelicData& relic, BonusTarget target) {
    if (target == BonusTarget::None) return {};
    const RelicBonus& bonus = BonusOf(relic);
    return target == BonusTarget::UsageTarget ? UsageTargets(relic, bonus) : ImpactTargets(relic, bonus);
}

std::string TargetTitle(const RelicData& relic, BonusTarget target) {
    const RelicBonus& bonus = BonusOf(relic);
    return target == BonusTarget::UsageTarget ? bonus.GetTitleUsageTarget() : bonus.GetTitleImpactTarget();
}

// A listed skill or companion: the grids' cell, filled here part by part rather than by its own refresh, which lays
// the lock before the equipped mark and greys what is not collected. Its parts keep the grids' names ("frame",
// "equipped", "lock", "level", "copies" with "amount" and "fill"). Its level shows collected or not; its copies only
// once collected, counted even at the top.
static void UpdateMergeProcess(EquippableCell& shown, const EquippableItem& item, bool skill) {
    Node& cell = shown.node();
    // A name that nothing shown reads, given as the grids give theirs: the plays find a listed item by it, and without
    // it every cell would bear the sample's one name and none could be told apart.
    cell.SetName(item.itemID);
    cell.Find("frame")->Get<Image>()->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    Image& icon = *cell.Find("icon")->Get<Image>();
    icon.SetSprite(item.GetIcon());
    icon.SetNativeSize();
    shown.SetEquipped(skill ? MainModel::IsSkillEquipped(item.itemID)
                            : CompanionModel::IsCompanionEquipped(item.itemID));
    const bool collected = MainModel::IsEquippableItemCollected(item.itemID);
    cell.Find("lock")->SetActive(!collected);
    cell.Find("level")->Get<Label>()->SetText(fmt::format("LV.{0}", item.level() + 1));
    const EnhanceCheck check = item.CheckEnhanceable();
    Node& copies = *cell.Find("copies");
    copies.SetActive(collected);
    copies.Find("amount")->Get<Label>()->SetText(fmt::format("{0}/{1}", check.spare, check.cost));
    Image& fill = *copies.Find("fill")->Get<Image>();
    // The bar reads the same count, at the top level too, where the grids show it full; with no copies needed it stays
    // empty rather than divide by none.
    fill.SetFill(collected && check.cost > 0 ? static_cast<float>(check.spare) / static_cast<float>(check.cost) : 0);
    fill.SetSprite(UIConfig::Get().GetItemProgressSprite(collected && check.canEnhance));
}

void FillInfo(const RelicData& relic, BonusTarget target, Label& title, Node& container, const Template& cell) {
    container.DestroyChildren();
    const TargetItems list = ListTargets(relic, target);
    for (const EquippableItem* item : list.items) {
        UpdateMergeProcess(cell.Instantiate<EquippableCell>(container), *item, list.skills);
    }
    title.SetText(TargetTitle(relic, target));
}

}  // namespace RelicTexts
