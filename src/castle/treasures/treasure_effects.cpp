// The part of TreasureModel that turns worn treasures into stat bonuses and battle tables.

#include <algorithm>
#include <optional>

#include "castle/treasures/treasure_bridge.h"
#include "castle/treasures/treasure_model.h"
#include "core/module_bridge.h"
#include "engine/base/lookup.h"
#include "equipment/items/skill.h"
#include "relics/bookings.h"

namespace {

// Taken off a treasure's second value when that value is attack speed.
constexpr float ASPD_CORRECTION = -0.99f;

// A treasure with its effect definition and the row of its current level.
struct TreasureInUse {
    const TreasureData& data;
    const TreasureBonus& bonus;
    TreasureTextAsset row;

    const std::string& id() const { return data.treasureId; }
};

std::optional<TreasureInUse> Resolve(const std::string& treasureId) {
    const TreasureData* data = TreasureModel::config->GetTreasureData(treasureId);
    // An emptied slot (the empty id), or a saved treasure the catalogue no longer has, has no effects to book.
    if (!data) return std::nullopt;
    // Every treasure the catalogue holds names a bonus that it holds too: the catalogue refuses at load one that does
    // not, so there is no treasure without its definition to book nothing for.
    return TreasureInUse{*data, *TreasureModel::config->GetTreasureBonus(data->treasureBonusId),
                         data->GetStatByLevel(TreasureModel::GetUpgradeLevel(treasureId))};
}

int CountCompanions(const std::string& type) {
    const auto fits = [&](const std::string& id) { return Contains(ModuleBridge::GetCompanionTypes(id), type); };
    return static_cast<int>(std::ranges::count_if(ModuleBridge::GetCurrentCompanion(), fits));
}

void BookThrow(const TreasureInUse& treasure, ThrowBullet kind, float period, bool present,
               Existing existing = Existing::Keep) {
    BookEntry(TreasureModel::throwBullets, treasure.id(), present, {"", kind, treasure.row.x, period}, existing);
}

void BookImmediateStats(const TreasureInUse& treasure, bool plus, bool fromUpgrade) {
    const std::vector<PlayerStats>& stats = treasure.bonus.treasureImmediately.hero.stats;
    const bool rise = fromUpgrade && treasure.row.level >= 2;
    const auto booked = rise ? treasure.data.GetStatByLevel(treasure.row.level - 1) : TreasureTextAsset{};
    const double values[] = {treasure.row.x - booked.x, treasure.row.y - booked.y};
    const float sign = plus ? 1 : -1;

    StatChanges changes;
    // Weighed on the change, not on the level's own value: a value that falls to 0 at an upgrade still takes the old
    // one off, or the source would keep it (a change of nothing books nothing, which leaves the source as it was). A
    // definition with one stat has none to book its second value on: reading past its list would crash.
    for (size_t i = 0; i < std::min(stats.size(), std::size(values)); ++i) {
        if (static_cast<float>(values[i]) != 0) changes.emplace_back(stats[i], values[i] * sign);
    }
    if (stats.size() >= 2 && stats[1] == PlayerStats::ASPD && !fromUpgrade) {
        changes.emplace_back(PlayerStats::ASPD, ASPD_CORRECTION * sign);
    }
    TreasureBridge::UpdateBonusStatsByPercent(changes);
}

void BookConditionalStats(const TreasureInUse& treasure, int companions, bool met, bool plus) {
    auto& table = TreasureModel::bonusStatsFromCompanions;
    const bool recorded = table().contains(treasure.id());
    // Nothing changes then; the unchanged table is not written back, as that would only store the same text again.
    if (plus ? recorded || !met : !recorded) return;

    StatChanges changes;
    auto multipliers = table().Get(treasure.id());
    if (plus) {
        for (PlayerStats stat : treasure.bonus.treasureImpact.hero.stats) {
            const bool perCompanion = stat == PlayerStats::ATK || stat == PlayerStats::SkillDamage;
            const int times = perCompanion ? companions : 1;
            changes.emplace_back(stat, treasure.row.x * times);
            multipliers.emplace_back(stat, times);
        }
    } else {
        for (const auto& [stat, times] : multipliers) changes.emplace_back(stat, -treasure.row.x * times);
    }
    BookEntry(table, treasure.id(), plus, multipliers);
    TreasureBridge::UpdateBonusStatsByPercent(changes);
}

double CastPeriod(const TreasureSkill& cast, double x) {
    if (cast.hasSeconds) return x;
    if (cast.duration > 0) return cast.duration;
    // A skill the catalogue lacks has no cooldown to read; its cast gets no period rather than a crash.
    const Skill* skill = ModuleBridge::GetSkill(cast.skillId);
    return skill ? skill->GetTimeCooldown() : 0;
}

void BookConditionalSkill(const TreasureInUse& treasure, bool active) {
    const TreasureSkill& skill = treasure.bonus.treasureImpact.skill;
    if (skill.skillType == TreasureSkillType::Cast) {
        BookEntry(TreasureModel::battleCastSkill, treasure.id(), active,
                  {TreasureModel::Ids{skill.skillId}, active ? CastPeriod(skill, treasure.row.x) : 0});
    } else if (skill.skillType == TreasureSkillType::BulletAndATK) {
        using Bonus = std::tuple<std::string, double, double>;
        TreasureModel::bulletBonusSkill.Set(active ? Bonus{skill.skillId, treasure.row.x, treasure.row.y} : Bonus{});
    }
}

void BookConditional(const TreasureInUse& treasure, bool plus) {
    const TreasureCompanion& condition = treasure.bonus.treasureTarget.companion;
    if (treasure.bonus.targetBonus != TreasureBonusType::Companion || !condition.condition) return;
    const int companions = CountCompanions(condition.companionGroupId);
    const bool met = companions >= condition.amountCompanion;
    const TreasureTarget& impact = treasure.bonus.treasureImpact;

    switch (treasure.bonus.impactBonus) {
        case TreasureBonusType::Hero:
            if (impact.hero.heroType == TreasureHeroType::None) {
                BookConditionalStats(treasure, companions, met, plus);
            } else if (impact.hero.heroType == TreasureHeroType::ThrowShuriken) {
                BookThrow(treasure, ThrowBullet::ThrowShuriken, impact.hero.duration, met && plus);
            } else if (impact.hero.heroType == TreasureHeroType::ShootGlowBall) {
                BookThrow(treasure, ThrowBullet::ThrowGlowBall, impact.hero.duration, met && plus);
            }
            break;
        case TreasureBonusType::Companion:
            if (impact.companion.companionType != TreasureCompanionType::ATK) break;
            BookEntry(TreasureModel::bonusCompanions, treasure.id(), met && plus,
                      {condition.companionGroupId, treasure.row.x});
            break;
        case TreasureBonusType::Skill: BookConditionalSkill(treasure, met && plus); break;
        case TreasureBonusType::None: break;
    }
}

}  // namespace

void TreasureModel::UpdateBonusStatsOutfit(const std::string& treasureId, bool plus, bool fromUpgrade) {
    const std::optional<TreasureInUse> treasure = Resolve(treasureId);
    // An entry that is there keeps the value it was added with, but not over an upgrade of its own treasure: the
    // player paid for the level that the treasure's text shows, and the battle reads the entry. (The conditional
    // effects come off before the level rises and go on again after it.)
    const Existing renewal = fromUpgrade ? Existing::Renew : Existing::Keep;
    if (treasure && treasure->bonus.immediatelyBonus == TreasureBonusType::Hero) {
        const TreasureHero& hero = treasure->bonus.treasureImmediately.hero;
        if (hero.heroType == TreasureHeroType::None) {
            BookImmediateStats(*treasure, plus, fromUpgrade);
        } else if (hero.heroType == TreasureHeroType::ThrowWeapon) {
            BookThrow(*treasure, ThrowBullet::ThrowWeapon, hero.duration, plus, renewal);
        } else if (hero.heroType == TreasureHeroType::ShootFireBall) {
            BookThrow(*treasure, ThrowBullet::ShootFireBall, hero.duration, plus, renewal);
        }
    }

    // Also for an emptied slot: this is what gives the other worn treasures their effects back.
    UpdateBonusCompaninon(plus);
    BookSkills(plus, fromUpgrade ? treasureId : "");
}

void TreasureModel::UpdateBonusCompaninon(bool plus) {
    for (const auto& [groupId, treasureId] : outfits()) {
        if (const auto treasure = Resolve(treasureId)) BookConditional(*treasure, plus);
    }
}

void TreasureModel::UpdateBonusSkills(bool plus) {
    BookSkills(plus, "");
}

void TreasureModel::BookSkills(bool plus, const std::string& upgraded) {
    for (const auto& [groupId, treasureId] : outfits()) {
        const auto treasure = Resolve(treasureId);
        if (!treasure || treasure->bonus.immediatelyBonus != TreasureBonusType::Skill) continue;
        const TreasureSkill& skill = treasure->bonus.treasureImmediately.skill;
        const bool withSecond = skill.skillType == TreasureSkillType::ATKAndASPD;
        if (!withSecond && skill.skillType != TreasureSkillType::ATK) continue;
        BookEntry(bonusSkills, treasureId, plus, {skill.skillId, 0, treasure->row.x, withSecond ? treasure->row.y : 0},
                  treasureId == upgraded ? Existing::Renew : Existing::Keep);
    }
}

std::pair<double, double> TreasureModel::GetBonusSkill(const std::string& skillId, int statIndex) {
    for (const auto& [treasureId, entry] : bonusSkills()) {
        const auto& [skill, index, first, second] = entry;
        if (skill == skillId && index == statIndex) return {first, second};
    }
    return {};
}

double TreasureModel::GetBonusATKCompanion(const std::string& companionId) {
    if (bonusCompanions().empty()) return 0;
    const Ids types = ModuleBridge::GetCompanionTypes(companionId);
    double total = 0;
    for (const auto& [treasureId, entry] : bonusCompanions()) {
        const auto& [type, percent] = entry;
        if (Contains(types, type)) total += percent;
    }
    return total;
}

std::pair<double, double> TreasureModel::GetBulletBonusSkill(const std::string& skillId) {
    const auto& [skill, projectiles, percent] = bulletBonusSkill();
    if (skill.empty() || skill != skillId) return {};
    return {projectiles, percent};
}

void TreasureModel::ClearEffectTables() {
    throwBullets.Set({});
    battleCastSkill.Set({});
    bonusSkills.Set({});
    bulletBonusSkill.Set({});
    bonusCompanions.Set({});
    bonusStatsFromCompanions.Set({});
}
