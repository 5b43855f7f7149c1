// The part of MagicItemModel that switches the grade effects of equipped items on and off.

#include <algorithm>
#include <cmath>

#include "companions/companion_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "heroes/roster/character_model.h"
#include "relics/bookings.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"

namespace {

using Ids = MagicItemModel::Ids;
using BoundBonuses = std::vector<MagicItemBoundBonus>;

void Book(PlayerStats stat, float percent) {
    GameController::UpdateBonusStats(StatsSource::MagicItem, stat, percent);
}

void AddBoundBonus(BoundBonuses& bonuses, const std::string& id, PlayerStats stat, float change) {
    const auto entry = std::ranges::find_if(bonuses, [&](const auto& b) { return b.id == id && b.stat == stat; });
    if (entry == bonuses.end()) {
        bonuses.push_back({id, stat, change});
        return;
    }
    entry->value += change;
    // The value that the change cancels, compared to it with a relative tolerance of 1e-6 (the engine has no such test
    // of its own): a total that float rounding leaves a hair off zero would otherwise stay listed and be booked.
    if (std::abs(entry->value) <= 1e-6f * std::abs(change)) bonuses.erase(entry);
}

// Each entry moves by its value held now less its value held before; an entry whose holding did not change moves
// nothing.
template <class HeldNow>
void MoveBoundBonuses(const BoundBonuses& bonuses, const Ids& before, HeldNow heldNow) {
    for (const MagicItemBoundBonus& bonus : bonuses) {
        const float delta = (heldNow(bonus.id) ? bonus.value : 0) - (Contains(before, bonus.id) ? bonus.value : 0);
        if (delta != 0) Book(bonus.stat, delta);
    }
}

}  // namespace

void MagicItemModel::ActivateGradeEffect(const MagicItemGradeEffect& effect, bool active) {
    const float change = active ? effect.value : -effect.value;
    const int stat = static_cast<int>(effect.impactStats);
    MITransferableData payload;

    // A type beyond these eight would change nothing and raise no event; there is none, as the catalogue refuses a
    // type that it does not name.
    using enum MagicItemGradeEffectType;
    switch (effect.effectType) {
        case BonusStats:
            Book(effect.impactStats, change);
            payload = {"", stat, change};
            break;
        case SkillDamage:
            specifiedSkillsDamage[effect.skillID] += change;
            payload = {effect.skillID, 0, effect.value};
            break;
        case HeroUniqueSkillDamage: {
            const Character* hero = CharacterModel::characterConfig->GetCharacter(effect.heroID);
            // An effect naming no hero has no unique skill to raise; reading one would crash the switch.
            if (!hero) return;
            heroUniqueSkillsDamage[hero->unitSkillId] += change;
            payload = {hero->unitSkillId, 0, change};
            break;
        }
        case CompanionTypeAtk:
            companionTypesDamage[effect.companionType] += change;
            payload = {effect.companionType, 0, change};
            break;
        case BonusStatsWithSkill:
            AddBoundBonus(bonusStatsWithSkillList, effect.skillID, effect.impactStats, change);
            if (MainModel::IsSkillEquipped(effect.skillID)) Book(effect.impactStats, change);
            payload = {effect.skillID, stat, change};
            break;
        case BonusStatsWithCompanionType:
            AddBoundBonus(bonusStatsWithCompanionTypeList, effect.companionType, effect.impactStats, change);
            if (CompanionModel::HasEquippedType(effect.companionType)) Book(effect.impactStats, change);
            payload = {effect.companionType, stat, change};
            break;
        case AutoCastSpecifiedSkill: {
            const std::pair cast{effect.skillID, effect.value};
            if (active) {
                autoCastSkills.push_back(cast);
            } else if (const auto listed = std::ranges::find(autoCastSkills, cast); listed != autoCastSkills.end()) {
                autoCastSkills.erase(listed);
            }
            payload = {effect.skillID, 0, effect.value};
            break;
        }
        case SpecifiedSkillDoubleCast:
            if (active == Contains(doubleSkillsCast, effect.skillID)) return;
            if (active) {
                doubleSkillsCast.push_back(effect.skillID);
            } else {
                std::erase(doubleSkillsCast, effect.skillID);
            }
            payload = {effect.skillID, 0, 0};
            break;
    }
    MagicItemController::ActivateGradeEffect(effect.effectType, payload, active);
}

float MagicItemModel::GetBonusSkillDamage(const std::string& skillID) {
    return specifiedSkillsDamage.Get(skillID);
}

float MagicItemModel::GetBonusUniqueSkillDamage(const std::string& uniqueSkillID) {
    return heroUniqueSkillsDamage.Get(uniqueSkillID);
}

float MagicItemModel::GetCompanionTypeBonusAtk(const Ids& companionTypes) {
    float total = 0;
    for (const std::string& type : companionTypes) total += companionTypesDamage.Get(type);
    return total;
}

float MagicItemModel::GetGradeBonusStats(PlayerStats stat) {
    float total = 0;
    for (const auto& [type, dataID] : equippedItems()) {
        const MagicItemRef item = GetItem(dataID);
        const MagicItem* definition = DefinitionOf(item);
        // An empty slot, or an item the inventory or the catalogue has lost: its grade would be read from nothing.
        if (!definition) continue;
        const ItemRarity grade =
            static_cast<ItemRarity>(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(item->magicItemRarity)));
        for (const MagicItemGradeEffect& effect : definition->gradeEffects) {
            const bool plain = effect.effectType == MagicItemGradeEffectType::BonusStats;
            if (plain && effect.impactStats == stat && effect.unlockCondition <= grade) total += effect.value;
        }
    }
    return total;
}

void MagicItemModel::UpdateEquippedSkillBonusStats(const Ids& oldSkills) {
    if (bonusStatsWithSkillList.empty()) return;
    MoveBoundBonuses(bonusStatsWithSkillList, oldSkills, MainModel::IsSkillEquipped);
}

void MagicItemModel::UpdateEquippedCompanionTypeBonusStats(const Ids& oldCompanions) {
    if (!bonusStatsWithCompanionTypeList.empty()) UpdateCompanionTypeBonusStats(GetCompanionTypesOf(oldCompanions));
}

void MagicItemModel::UpdateCompanionTypeBonusStats(const Ids& oldTypes) {
    const Ids types = GetCompanionTypesOf(CompanionModel::currentCompanions());
    MoveBoundBonuses(bonusStatsWithCompanionTypeList, oldTypes,
                     [&](const std::string& type) { return Contains(types, type); });
}

Ids MagicItemModel::GetCompanionTypesOf(const Ids& companions) {
    Ids types;
    for (const std::string& companionID : companions) {
        const Ids own = CompanionModel::GetCompanionTypes(companionID);
        types.insert(types.end(), own.begin(), own.end());
    }
    return types;
}

void MagicItemModel::ReloadEffectData() {
    MagicItemList equipped;
    for (const auto& [type, dataID] : equippedItems()) {
        if (const MagicItemRef item = GetItem(dataID); DefinitionOf(item)) equipped.push_back(item);
    }
    ReloadData(equipped);
}

void MagicItemModel::ReloadData(const MagicItemList& equipped) {
    // Saved and totalled here too: with nothing equipped no booking follows, and the totals would keep last start's.
    RebuildStatSource(StatsSource::MagicItem, [&] {
        ClearEffectTables();
        for (const MagicItemRef& item : equipped) MagicItemController::EquipMagicItem(item, true);
    });
}

void MagicItemModel::ClearEffectTables() {
    specifiedSkillsDamage.clear();
    heroUniqueSkillsDamage.clear();
    companionTypesDamage.clear();
    bonusStatsWithSkillList.clear();
    bonusStatsWithCompanionTypeList.clear();
    autoCastSkills.clear();
    doubleSkillsCast.clear();
}
