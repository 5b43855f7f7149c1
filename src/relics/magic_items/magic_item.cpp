#include "relics/magic_items/magic_item.h"

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_utils.h"
#include "engine/base/lookup.h"
#include "equipment/items/skill.h"
#include "equipment/items/skill_config.h"
#include "equipment/main_stats/main_stats.h"
#include "heroes/roster/character_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/table_checks.h"
#include "ui/ui_config.h"

namespace {

constexpr float SKILL_ICON_SCALE = 0.6f;
constexpr float HERO_ICON_SCALE = 0.55f;

template <class Named>
std::string NameOrNothing(const Named* named) {
    return named ? named->GetName() : "";
}

}  // namespace

std::pair<std::string, float> MagicItemGradeEffect::GetIcon() const {
    // A skill or hero id that the catalogues lack has no picture: the row shows none rather than crash on the missing
    // entry.
    using enum MagicItemGradeEffectType;
    switch (effectType) {
        case SkillDamage:
        case AutoCastSpecifiedSkill:
        case SpecifiedSkillDoubleCast: {
            const Skill* skill = ConfigLoader::instance().skillConfig->GetSkill(skillID);
            return {skill ? skill->itemDisplay : "", SKILL_ICON_SCALE};
        }
        case HeroUniqueSkillDamage: {
            const Character* hero = CharacterModel::characterConfig->GetCharacter(heroID);
            return {hero ? hero->itemIcon : "", HERO_ICON_SCALE};
        }
        case CompanionTypeAtk: return {UIConfig::Get().GetMainStatsMagicItemIcon(PlayerStats::ATK), 1};
        case BonusStats:
        case BonusStatsWithSkill:
        case BonusStatsWithCompanionType: break;
    }
    return {UIConfig::Get().GetMainStatsMagicItemIcon(impactStats), 1};
}

std::string MagicItemGradeEffect::GetDescription() const {
    const MagicItemGradeEffectConfig* config = MagicItemModel::config->GetGradeEffectConfig(effectType);
    // A type with no description entry has no template to fill: it reads as no text rather than crash the detail.
    if (!config) return {};
    std::string text = GameUtils::GetLocalizedStringByKey(config->localizeDescriptionKey);

    const auto stat = [&] { return ConfigLoader::instance().mainStatsConfig->GetStatsName(impactStats); };
    // A skill or hero id that the catalogues lack names nothing rather than crash the detail on the missing entry; a
    // companion type that no type matches reads empty, as its rule says.
    const auto skill = [&] { return NameOrNothing(ConfigLoader::instance().skillConfig->GetSkill(skillID)); };
    const auto hero = [&] { return NameOrNothing(CharacterModel::characterConfig->GetCharacter(heroID)); };
    const auto type = [&] { return NameOrNothing(CompanionModel::GetCompanionType(companionType)); };
    const std::string percent = fmt::format("<color=#4EF837>+{0}%", ToValueText(value));
    const std::string innerPercent = fmt::format("<color=#4EF837>+{0}%<color=#FFFFFF>", ToValueText(value));

    using enum MagicItemGradeEffectType;
    std::vector<std::string> parts;
    switch (effectType) {
        case BonusStats: parts = {stat(), percent}; break;
        case SkillDamage: parts = {skill(), percent}; break;
        case HeroUniqueSkillDamage: parts = {hero(), percent}; break;
        case CompanionTypeAtk: parts = {type(), percent}; break;
        case BonusStatsWithSkill: parts = {stat(), innerPercent, skill()}; break;
        case BonusStatsWithCompanionType: parts = {stat(), innerPercent, type()}; break;
        case AutoCastSpecifiedSkill: parts = {skill(), ToValueText(value) + "s"}; break;
        case SpecifiedSkillDoubleCast: parts = {skill()}; break;
    }

    for (size_t i = 0; i < parts.size(); ++i) text = ReplaceAll(std::move(text), fmt::format("/{}/", i), parts[i]);
    return text;
}

std::string MagicItemGradeEffect::GetLocalizedRarityString() const {
    return GameUtils::GetLocalizedStringByKey(UIConfig::Get().GetRarityLocaleKey(unlockCondition));
}

Color MagicItemGradeEffect::GetRarityColor() const {
    return UIConfig::Get().GetRarityTextColor(unlockCondition);
}

void MagicItemGradeEffect::Read(const DataNode& in) {
    in.Field("unlockCondition", unlockCondition);
    in.Field("effectType", effectType);
    in.Optional("value", value);
    in.Optional("heroID", heroID);
    in.Optional("companionType", companionType);
    in.Optional("skillID", skillID);
    in.Optional("impactStats", impactStats);
}

const MagicItemGradeEffect* MagicItem::GetGradeEffect(ItemRarity grade) const {
    return FindBy(gradeEffects, &MagicItemGradeEffect::unlockCondition, grade);
}

const SpriteName& MagicItem::GetIconAt(MagicItemRarity step) const {
    return step > MagicItemRarity::Epic3 ? highRarityIcon : itemIcon;
}

void MagicItem::Read(const DataNode& in) {
    EquippableItem::Read(in);
    in.Field("magicItemType", magicItemType);
    in.Optional("highRarityIcon", highRarityIcon);
    in.Field("gradeEffects", gradeEffects);
    // The equipped effect is read and booked on the first stat: without one, wearing or showing the item would read a
    // stat that is not there and crash.
    in.Require(!impactStats.empty(), "needs a stat for its equipped effect");
    // A kit is an owned entry of this id, so an item of the same id would be taken for a kit.
    in["itemID"].Require(itemID != MagicItemData::KIT_ID, "is reserved for kits");
    // A grade's effect is read as the first of that grade: a second effect of one grade would never act.
    TableChecks::RequireUnique(in["gradeEffects"], gradeEffects, &MagicItemGradeEffect::unlockCondition);
}
