// What a star accepts, and how it says so.

#include <algorithm>
#include <cctype>

#include "castle/astrology/astrology_config.h"
#include "castle/astrology/astrology_model.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/stored_id.h"
#include "engine/base/lookup.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "heroes/roster/character_model.h"
#include "relics/table_checks.h"
#include "ui/ui_config.h"

namespace {

using Eligibles = std::vector<StarEligible>;

// An entry that two rules accept is listed once: twice, the star's panel would show the same item in two cells.
void AddOnce(Eligibles& accepted, StarEligible entry) {
    // The id alone decides what counts as the same entry, so the first one added is kept and a
    // later one is dropped whatever its item pointer or hero flag holds. Entries therefore stay in
    // the order in which the rules first accepted them.
    if (!FindBy(accepted, &StarEligible::id, entry.id)) accepted.push_back(std::move(entry));
}

// The tests within a rule narrow one another: a hero must pass each filter that is switched on. A
// rule with no itemID and no filter flag lets every hero through. Each entry points into the
// character config rather than at a copy, so it must not outlive that config.
void AddHeroes(Eligibles& accepted, const StarConditionConfig& rule) {
    for (const Character& hero : CharacterModel::characterConfig->characters) {
        if (!rule.itemID.empty() && hero.characterID != rule.itemID) continue;
        if (rule.filterByRarity && hero.rarity != rule.characterRarity) continue;
        if (rule.filterByType && hero.fragmentType != rule.characterFragmentType) continue;
        AddOnce(accepted, {hero.characterID, &hero, true});
    }
}

template <class Item>
void AddItems(Eligibles& accepted, const StarConditionConfig& rule, const std::vector<const Item*>& items) {
    for (const Item* item : items) {
        if (!rule.itemID.empty() && item->itemID != rule.itemID) continue;
        if (rule.filterByItemRarity && item->rarity != rule.itemRarity) continue;
        // Decided at compile time, so the other item kinds need no companionType member for this
        // template to build.
        if constexpr (std::is_same_v<Item, Companion>) {
            if (rule.filterByCompanionType && !SharesAny(item->companionType, rule.companionTypes)) continue;
        }
        AddOnce(accepted, {item->itemID, item, false});
    }
}

// Appends to the list without clearing it, so calling this for several rules builds their union.
void AddAccepted(Eligibles& accepted, const StarConditionConfig& rule) {
    const ConfigLoader& configs = ConfigLoader::instance();
    switch (rule.conditionType) {
        case StarConditionType::Hero: AddHeroes(accepted, rule); break;
        case StarConditionType::Weapon: AddItems(accepted, rule, configs.gearConfig->GetAllWeapons()); break;
        case StarConditionType::Armor: AddItems(accepted, rule, configs.gearConfig->GetAllArmors()); break;
        case StarConditionType::Talisman: AddItems(accepted, rule, configs.talismanConfig->GetAllTalismans()); break;
        case StarConditionType::Earring: AddItems(accepted, rule, configs.earringConfig->GetAllEarrings()); break;
        case StarConditionType::Companion: AddItems(accepted, rule, CompanionModel::config->GetAllCompanions()); break;
        case StarConditionType::Skill: AddItems(accepted, rule, configs.skillConfig->GetAllSkills()); break;
        // Rings and toys are owned one by one, never counted by kind, so none could ever be placed.
        case StarConditionType::Ring:
        case StarConditionType::Toy: break;
    }
}

std::string TitleOf(StarConditionType type) {
    std::string key = "CONST_";
    // The letter is held as unsigned char because toupper is undefined for negative values, which
    // a plain char can hold. A type that NameOf spells "Hero" asks for the key CONST_HERO.
    for (unsigned char letter : NameOf(type)) key += static_cast<char>(std::toupper(letter));
    return GameUtils::GetLocalizedStringByKey(key);
}

void AddFilterTexts(std::vector<std::string>& texts, const StarConditionConfig& rule) {
    const StarConditionType type = rule.conditionType;
    // For the remaining kinds the title is the whole text, even when the rule names an item or
    // filters by rarity.
    if (type != StarConditionType::Hero && type != StarConditionType::Companion && type != StarConditionType::Skill) {
        return;
    }

    if (!rule.itemID.empty()) {
        // A named item is named whatever else the rule filters on.
        StarConditionConfig byId = rule;
        // With the four flags off, the itemID test is the one left. A rule naming a companion
        // while filtering on a rarity it lacks would otherwise find nothing and lose its name
        // here.
        byId.filterByItemRarity = byId.filterByRarity = byId.filterByType = byId.filterByCompanionType = false;
        Eligibles named;
        AddAccepted(named, byId);
        // At most one entry can be here, as they would share one id. An id that matches nothing
        // adds no text, leaving the title alone.
        if (!named.empty()) texts.push_back(named.front().item->GetName());
    } else if (type == StarConditionType::Hero) {
        if (rule.filterByRarity) texts.emplace_back(NameOf(rule.characterRarity));
        if (rule.filterByType) {
            const auto key = CharacterModel::characterConfig->GetCharacterTypeLocaleNameKey(rule.characterFragmentType);
            texts.push_back(GameUtils::GetLocalizedStringByKey(key));
        }
    } else {
        if (rule.filterByItemRarity) {
            texts.push_back(GameUtils::GetLocalizedStringByKey(UIConfig::Get().GetRarityLocaleKey(rule.itemRarity)));
        }
        // Skills stop here, since the family list below applies to companions.
        if (type != StarConditionType::Companion) return;
        for (const std::string& typeID : rule.companionTypes) {
            if (const auto* family = CompanionModel::GetCompanionType(typeID)) texts.push_back(family->GetName());
        }
    }
}

}  // namespace

void StarConditionConfig::Read(const DataNode& in) {
    in.Field("conditionType", conditionType);
    in.Optional("itemID", itemID);
    in.Optional("itemRarity", itemRarity);
    in.Optional("characterRarity", characterRarity);
    in.Optional("characterFragmentType", characterFragmentType);
    in.Optional("companionTypes", companionTypes);
    // The key's presence switches a filter on, not its value: a rarity written out as the enum's
    // first value still filters, while a missing key accepts every rarity.
    filterByItemRarity = in.Has("itemRarity");
    filterByRarity = in.Has("characterRarity");
    filterByType = in.Has("characterFragmentType");
    filterByCompanionType = in.Has("companionTypes");
}

// The name is shown as written, in every language.
std::string Star::GetName() const {
    return starName;
}

// Rules are alternatives: if one accepts a and b and the next b and c, the result is a, b, c. A
// star without conditions accepts nothing. The list is built afresh on each call, walking the
// configs once per rule.
std::vector<StarEligible> Star::eligibles() const {
    Eligibles accepted;
    for (const StarConditionConfig& rule : conditions) AddAccepted(accepted, rule);
    return accepted;
}

bool Star::IsReady(const StarEligible& entry) const {
    if (entry.isHero) {
        return CharacterModel::IsCharacterCollected(entry.id) &&
               CharacterModel::CharacterLevel(entry.id) >= levelCondition;
    }
    // Items pass one level lower than heroes: with a levelCondition of 10, a hero needs level 10
    // but an item a stored level of 9.
    return MainModel::IsEquippableItemCollected(entry.id) &&
           MainModel::GetEquippableItemLevel(entry.id) >= levelCondition - 1;
}

// For stats read from the config, the highest level is the last index of its values: five values
// give level 4. The size becomes an int before the subtraction, so an empty list gives -1 instead
// of wrapping round. Tag stars take a fixed cap and skip the lookup.
int Star::GetMaxLevel() const {
    if (astrologyStatsType == AstrologyStatsType::AddTagToCompanion) return AstrologyConstant::MAX_TAG_STAR_LEVEL;
    return static_cast<int>(AstrologyModel::config->GetStatsConfig(astrologyStatsType, useBasicStats)->values.size()) -
           1;
}

// The result is one flat list, each rule's title followed by its filter texts, with nothing to
// mark where the next rule begins.
std::vector<std::string> Star::GetConditionString() const {
    std::vector<std::string> texts;
    for (const StarConditionConfig& rule : conditions) {
        texts.push_back(TitleOf(rule.conditionType));
        AddFilterTexts(texts, rule);
    }
    return texts;
}

void Star::Read(const DataNode& in) {
    ReadStoredId(in, "starID", starID);
    in.Optional("starName", starName);
    in.Field("starRarity", starRarity);
    in.Optional("useBasicStats", useBasicStats);
    in.Field("astrologyStatsType", astrologyStatsType);
    // This test needs astrologyStatsType, so that field has to be read first. For other stat types
    // bonusCompanionTag is not read, even if the data holds one.
    if (astrologyStatsType == AstrologyStatsType::AddTagToCompanion) {
        ReadStoredId(in, "bonusCompanionTag", bonusCompanionTag);
    }
    in.Optional("levelCondition", levelCondition);
    in.Optional("conditions", conditions);
}
