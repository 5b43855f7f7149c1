// The part of RelicModel that turns worn relics into stat bonuses and battle tables.

#include <algorithm>
#include <cmath>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/app/application.h"
#include "engine/base/lookup.h"
#include "equipment/items/skill_config.h"
#include "relics/bookings.h"
#include "relics/relics/relic_bridge.h"
#include "relics/relics/relic_model.h"

namespace {

using Ids = RelicModel::Ids;

// Bookings pass through single precision, so smaller differences are rounding: booking them would never settle the
// table, and every pass would save it and total every stat again for a change that does not show.
constexpr double NEGLIGIBLE_PERCENT = 1e-4;

const RelicBonus& BonusOf(const RelicData& relic) {
    return *RelicModel::GetRelicBonus(relic.relicBonusId);
}

// None for a conditional relic, for which only the conditional passes act.
TargetImpactRelicType ImmediateTarget(const RelicData& relic) {
    const RelicBonus& bonus = BonusOf(relic);
    return bonus.isUsageTarget ? TargetImpactRelicType::None : bonus.targetImpact;
}

std::vector<const RelicData*> WornRelics() {
    std::vector<const RelicData*> worn;
    for (const auto& [groupId, relicId] : RelicModel::outfits()) {
        // A saved outfit may name a relic the catalogue no longer has, which books nothing.
        if (const RelicData* relic = RelicModel::GetRelicData(relicId)) worn.push_back(relic);
    }
    return worn;
}

Ids CollectedEpicSkills() {
    Ids collected;
    for (const Skill& skill : ConfigLoader::instance().skillConfig->epic) {
        if (MainModel::IsEquippableItemCollected(skill.itemID)) collected.push_back(skill.itemID);
    }
    return collected;
}

bool CompanionConditionsHold(const RelicData& relic) {
    const Ids equipped = ModuleBridge::GetCurrentCompanion();
    return std::ranges::all_of(relic.usageCompanions, [&](const RelicUsageCompanion& usage) {
        const auto fits = [&](const std::string& companionId) {
            return SharesAny(ModuleBridge::GetCompanionTypes(companionId), usage.companionTypes);
        };
        return std::ranges::count_if(equipped, fits) >= usage.requirementValue;
    });
}

void BookEachWave(const RelicData& relic, const RelicTextAsset& row, bool plus) {
    for (const RelicImpactPlayer& impact : relic.impactPlayers) {
        if (impact.relicImpactPlayerType != RelicImpactPlayerType::BattleEachWave) continue;
        RelicModel::battleEachWave.Set({plus ? relic.relicId : "", impact.stat, plus ? row.x : -row.x});
        RelicModel::bonusASPDPlayer = plus ? static_cast<float>(row.x) : 0;
    }
}

void BookSkillImpact(const std::string& relicId, const RelicImpactSkill& impact, const RelicTextAsset& row, bool plus) {
    using enum RelicImpactSkillType;
    switch (impact.impactSkillType) {
        case NumberOfChild:
        case FallTimesMore:
        case IncreaseDamage:
        case IncreaseDuration:
            BookEntry(RelicModel::bonusSkills, relicId, plus, {impact.skillId, impact.impactSkillType, row.x, row.y});
            break;
        case ChangeDamageSkill:
            BookEntry(RelicModel::bonusSkills, relicId, plus,
                      {impact.skillId, ChangeDamageSkill, ModuleBridge::GetDamageBySkill(impact.changeSkillId), 0.0});
            break;
        case CastOnceSkill: RelicModel::everyBattle.Set({plus ? relicId : "", plus ? impact.skillId : ""}); break;
        case ResetCoolDown: RelicModel::isResetCoolDownSkill.Set(plus); break;
        case CoolDownSeconds: RelicModel::reduceCoolDownSkill.Set(plus ? row.x : 0); break;
        case CastRandomSkillByType:
            BookEntry(RelicModel::battleCastSkill, relicId, plus, {CollectedEpicSkills(), row.x});
            break;
        case CastSkillByXSecond:
            BookEntry(RelicModel::battleCastSkill, relicId, plus, {Ids{impact.skillId}, row.x});
            break;
    }
}

void BookCompanionImpact(const std::string& relicId, const RelicImpactCompanion& impact, double x, bool plus) {
    if (impact.impactCompanionType == RelicImpactCompanionType::IncreaseASPDWithTypeByX) {
        BookEntry(RelicModel::bonusCompanions, relicId, plus, {impact.companionTypes, x});
    } else if (impact.impactCompanionType == RelicImpactCompanionType::ThrowMiniBombWithType) {
        BookEntry(RelicModel::throwMiniBombCompanions, relicId, plus, {impact.companionTypes, x});
    }
}

void ClearBattleTables() {
    RelicModel::battleCastSkill.Set({});
    RelicModel::companionAttack.Set({});
    // What taking each worn relic off would clear.
    RelicModel::bonusCompanions.Set({});
    RelicModel::throwMiniBombCompanions.Set({});
    RelicModel::bonusSkills.Set({});
    RelicModel::everyBattle.Set({});
    RelicModel::battleEachWave.Set({});
    RelicModel::isResetCoolDownSkill.Set(false);
    RelicModel::reduceCoolDownSkill.Set(0);
}

}  // namespace

StatChanges RelicModel::GetWornStats(const RelicData& relic, double sign) {
    const RelicTextAsset row = CurrentRow(relic);
    StatChanges stats;
    switch (ImmediateTarget(relic)) {
        case TargetImpactRelicType::Player:
            // Only x and y exist, so an entry past the second has no value to book.
            for (size_t i = 0; i < std::min<size_t>(relic.impactPlayers.size(), 2); ++i) {
                const RelicImpactPlayer& impact = relic.impactPlayers[i];
                if (impact.relicImpactPlayerType == RelicImpactPlayerType::BattleEachWave) continue;
                stats.emplace_back(impact.stat, sign * (i == 0 ? row.x : row.y));
            }
            break;
        case TargetImpactRelicType::Companion:
            for (const RelicImpactCompanion& impact : relic.impactCompanions) {
                if (impact.impactCompanionType != RelicImpactCompanionType::IncreaseATK) continue;
                stats.emplace_back(PlayerStats::CompanionDamage, sign * row.x);
            }
            break;
        case TargetImpactRelicType::Enemy:
            for (const RelicImpactEnemy& impact : relic.impactEnemys) {
                if (impact.impactEnemyType != RelicImpactEnemyType::DecreaseATK) continue;
                stats.emplace_back(PlayerStats::DecreaseEnemyDamage, -sign * row.x);
            }
            break;
        case TargetImpactRelicType::Skill:
        case TargetImpactRelicType::None: break;
    }
    return stats;
}

void RelicModel::UpdateBonusStatsOutfit(const std::string& relicId, bool plus) {
    const RelicData* relic = GetRelicData(relicId);
    // A saved outfit may name a relic the catalogue no longer has, which books nothing.
    if (!relic) return;
    const RelicTextAsset row = CurrentRow(*relic);
    const TargetImpactRelicType target = ImmediateTarget(*relic);

    if (target == TargetImpactRelicType::Player) {
        BookEachWave(*relic, row, plus);
    } else if (target == TargetImpactRelicType::Skill) {
        for (const RelicImpactSkill& impact : relic->impactSkills) BookSkillImpact(relicId, impact, row, plus);
    } else if (target == TargetImpactRelicType::Companion) {
        for (const auto& impact : relic->impactCompanions) BookCompanionImpact(relicId, impact, row.x, plus);
    }
    RelicBridge::UpdateBonusStatsByPercent(GetWornStats(*relic, plus ? 1 : -1));

    // The companion pass sets its total rather than adding to it: adding at every booking counted a qualifying relic's
    // companion speed once more whenever a relic went into an empty group, and once per worn relic in the rebuild.
    UpdateBonusCompaninon();
    UpdateBonusSkills(plus);
}

void RelicModel::UpdateBonusCompaninon() {
    // The total also takes what worn relics book on CompanionASPD as a stat of their own, which sits in the same entry.
    double wanted = 0;
    for (const RelicData* relic : WornRelics()) {
        for (const auto& [stat, value] : GetWornStats(*relic, 1)) {
            if (stat == PlayerStats::CompanionASPD) wanted += value;
        }
        if (BonusOf(*relic).targetImpact != TargetImpactRelicType::Companion) continue;
        if (!CompanionConditionsHold(*relic)) continue;
        for (const RelicImpactCompanion& impact : relic->impactCompanions) {
            if (impact.impactCompanionType != RelicImpactCompanionType::IncreaseASPDByXPercent) continue;
            wanted += CurrentRow(*relic).x;
        }
    }

    const double missing = wanted - MainModel::allBonusStats(StatsSource::Relic)[PlayerStats::CompanionASPD];
    if (std::abs(missing) > NEGLIGIBLE_PERCENT) {
        RelicBridge::UpdateBonusStatsByPercent({{PlayerStats::CompanionASPD, missing}});
    }
}

void RelicModel::UpdateBonusSkills(bool plus) {
    for (const RelicData* relic : WornRelics()) {
        if (BonusOf(*relic).targetImpact != TargetImpactRelicType::Skill) continue;
        Ids casters;
        for (const RelicUsageCompanion& usage : relic->usageCompanions) {
            casters.insert(casters.end(), usage.companionTypes.begin(), usage.companionTypes.end());
        }
        for (const RelicImpactSkill& impact : relic->impactSkills) {
            if (impact.impactSkillType != RelicImpactSkillType::CastOnceSkill) continue;
            BookEntry(companionAttack, relic->relicId, plus, {casters, impact.skillId, CurrentRow(*relic).x});
        }
    }
}

void RelicModel::Modify() {
    if (versionModify() == Application::version) return;

    // Starting from nothing also drops what a relic left behind that the catalogue no longer has, which no withdrawal
    // could reach and which would go on casting and boosting in every fight. So there is no withdrawal half to run
    // before the worn relics are booked again: the tables are empty, and the percentages it would withdraw are
    // emptied with the whole source just after. The device copies need no deleting of their own: the emptied tables
    // replace them at the next flush, and a start that ends before it has not saved the new version either, so it
    // rebuilds again.
    ClearBattleTables();
    RebuildStatSource(StatsSource::Relic, [] {
        StatChanges owned;
        for (const std::string& relicId : collections()) {
            const StatChanges effect = GetOwnedEffect(relicId, true);
            owned.insert(owned.end(), effect.begin(), effect.end());
        }
        RelicBridge::UpdateBonusStatsByPercent(owned);
        for (const RelicData* relic : WornRelics()) UpdateBonusStatsOutfit(relic->relicId, true);
        versionModify.Set(Application::version);
    });
}
