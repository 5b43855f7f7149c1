/*
 * Draws, saves and grants the goods of the league shop. A slot read from the config holds
 * candidate items; a draw copies one of them and, where the kind needs it, fills in an equippable
 * item's or hero's id. The drawn copy and its sold flag are written as text for the store and
 * parsed back when the shop is looked at, so an item must survive the round trip through JSON
 * unchanged. Malformed text throws here, and it is for the reader of the saved shop to turn that
 * into an empty one. Granting comes last and touches neither the price nor the sold flag.
 */
#include "modes/angry_giant/angry_giant_shop.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>

#include "castle/cards/castle_controller.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "engine/assets/data_node.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "services/tracking_manager.h"

void AngryGiantItem::Read(const DataNode& in) {
    in.Field("itemType", itemType);
    // Which of these fields counts depends on itemType: resourceType for a resource, kind and
    // rarity for an equippable item, hours for idle gold.
    in.Optional("resourceType", resourceType);
    in.Optional("itemRarity", itemRarity);
    in.Optional("equippableItemType", equippableItemType);
    in.Optional("hours", hours);
    in.Optional("equippableItemID", equippableItemID);
    in.Optional("characterItemID", characterItemID);
    in.Field("value", value);
    in.Field("partsCost", partsCost);
    // A price below nothing would pay parts for the purchase, and an amount below nothing take units or copies away.
    in["partsCost"].Require(partsCost >= 0, "must not be negative");
    in["value"].Require(value >= 0, "must not be negative");
}

std::string AngryGiantItem::ToJson() const {
    // The keys must match those of FromJson, which replaces a missing one by a default without
    // complaint. Enumerations go out as numbers, so renumbering one would change what the shops
    // already saved contain.
    const nlohmann::ordered_json json{{"itemType", static_cast<int>(itemType)},
                                      {"resourceType", static_cast<int>(resourceType)},
                                      {"itemRarity", static_cast<int>(itemRarity)},
                                      {"equippableItemType", static_cast<int>(equippableItemType)},
                                      {"hours", hours},
                                      {"equippableItemID", equippableItemID},
                                      {"characterItemID", characterItemID},
                                      {"value", value},
                                      {"partsCost", partsCost}};
    return json.dump();
}

AngryGiantItem AngryGiantItem::FromJson(std::string_view text) {
    // Text that is not JSON throws here already, before the check for an object.
    const nlohmann::json json = nlohmann::json::parse(text);
    // The reads below would refuse any other JSON as well; this says what was found instead.
    if (!json.is_object()) throw std::runtime_error("a shop item is not an object");
    AngryGiantItem item;
    // A missing key gives the default, while a value of the wrong JSON type throws. The casts do
    // not check that a number belongs to its enumeration.
    item.itemType = static_cast<AngryGiantItemType>(json.value("itemType", 0));
    item.resourceType = static_cast<ResourceType>(json.value("resourceType", 0));
    item.itemRarity = static_cast<ItemRarity>(json.value("itemRarity", 0));
    item.equippableItemType = static_cast<EquippableItemType>(json.value("equippableItemType", 0));
    item.hours = json.value("hours", 0.f);
    // The idle gold's hours are counted as a whole number: beyond that range the count is undefined.
    if (!std::isfinite(item.hours) || std::abs(item.hours) >= 2147483648.f) {
        // A number too large for a float, such as 1e300, arrives as infinity and is stopped by the
        // finite test. The other bound is 2^31, one more than the largest int.
        throw std::runtime_error("a shop item's hours are out of range");
    }
    item.equippableItemID = json.value("equippableItemID", std::string());
    item.characterItemID = json.value("characterItemID", std::string());
    item.value = json.value("value", 0);
    item.partsCost = json.value("partsCost", 0);
    return item;
}

namespace {

const GearConfig& gear() {
    return *ConfigLoader::instance().gearConfig;
}

const SkillConfig& skills() {
    return *ConfigLoader::instance().skillConfig;
}

// The catalogue definition of an equippable item, null when it is missing.
const MergeableItem* Definition(EquippableItemType kind, const std::string& id) {
    // Only the catalogue of the given kind is searched, so an id is meaningful only together with
    // its kind. Callers must test the result before using it.
    switch (kind) {
        case EquippableItemType::Weapon: return gear().GetWeapon(id);
        case EquippableItemType::Armor: return gear().GetGear(id);
        case EquippableItemType::Skill: return skills().GetSkill(id);
        case EquippableItemType::Companion: return CompanionModel::config->GetCompanion(id);
    }
    return nullptr;
}

std::vector<const EquippableItem*> Candidates(EquippableItemType kind) {
    std::vector<const EquippableItem*> all;
    // Generic because the catalogues may list different item classes; the range insert converts
    // each pointer to the common base.
    const auto add = [&](const auto& items) { all.insert(all.end(), items.begin(), items.end()); };
    switch (kind) {
        case EquippableItemType::Weapon: add(gear().GetAllWeapons()); break;
        case EquippableItemType::Armor: add(gear().GetAllArmors()); break;
        case EquippableItemType::Skill: add(skills().GetAllSkills()); break;
        case EquippableItemType::Companion: add(CompanionModel::config->GetAllCompanions()); break;
    }
    return all;
}

SpriteName ResourceIcon(ResourceType type) {
    return ConfigLoader::instance().resourceConfig->GetIconResource(type);
}

}  // namespace

void AngryGiantItem::RenewEquippableItem() {
    std::vector<const EquippableItem*> candidates = Candidates(equippableItemType);
    // Only an exact match of the rarity stays, with no fallback to a neighbouring one.
    std::erase_if(candidates, [this](const EquippableItem* item) { return item->rarity != itemRarity; });
    if (!candidates.empty()) equippableItemID = Random::Pick(candidates)->itemID;
}

SpriteName AngryGiantItem::GetIcon() const {
    switch (itemType) {
        case AngryGiantItemType::Resource: return ResourceIcon(resourceType);
        case AngryGiantItemType::EquippableItem: {
            const EquippableItem* item = Definition(equippableItemType, equippableItemID);
            // An id can be missing from the catalogue when the draw found nothing of its kind and
            // rarity, or when the item comes from an older save. It then shows an empty icon.
            return item ? item->itemIcon : SpriteName();
        }
        case AngryGiantItemType::IdleGold: return ResourceIcon(ResourceType::IdleGold);
        case AngryGiantItemType::Character: {
            const Character* hero = CharacterModel::characterConfig->GetCharacter(characterItemID);
            return hero ? hero->GetAvatarIcon() : SpriteName();
        }
    }
    // Reached only when itemType is none of the four kinds, as a number read from a save can be.
    return {};
}

// The caller marks the slot sold and takes the parts before this runs, so a redraw set off by the
// grant already finds the slot sold.
void AngryGiantItem::OnBuy(Vec2 startPos) const {
    switch (itemType) {
        case AngryGiantItemType::Resource: {
            const int type = static_cast<int>(resourceType);
            // Relies on the card tickets being consecutive in ResourceType, from CardBombTicket to
            // CardDrillTicket. A type inserted between them would be treated as a card ticket too.
            if (type >= static_cast<int>(ResourceType::CardBombTicket) &&
                type <= static_cast<int>(ResourceType::CardDrillTicket)) {
                // The distance from CardBombTicket is the mode: 0 for that ticket, 1 for the next.
                // FlipCardMode must therefore list its modes in the same order as the tickets.
                CastleController::UpdateCardTicket(
                    static_cast<FlipCardMode>(type - static_cast<int>(ResourceType::CardBombTicket)), value);
                GameController::CollectItemUIEffect(ResourceIcon(resourceType), value, startPos, true);
                GameController::UpdateResource(resourceType, value);
            } else if (resourceType == ResourceType::BGVDLTicket) {
                // One purchase credits the full value to each of the five modes: a value of 2
                // gives 2 tickets of each, 10 in all. The combined type itself is not credited.
                for (const ResourceType ticket :
                     {ResourceType::BossRushTicket, ResourceType::GoldRushTicket, ResourceType::DwarvenKingTicket,
                      ResourceType::VillageRaidTicket, ResourceType::LegionTicket}) {
                    GameController::UpdateResource(ticket, value);
                    GameController::CollectItemUIEffect(ResourceIcon(ticket), value, startPos, true);
                }
            } else if (resourceType == ResourceType::Gem) {
                // Gems and coins have totals of their own: credited to the resource list, bought ones would be lost.
                GameController::CollectItemUIEffect(ResourceIcon(resourceType),
                                                    value <= 4 ? value : Random::Range(3, 6), startPos, true);
                // The effect above is given a small random number once the value exceeds 4, but
                // the total takes the value itself: for 50 gems the effect gets Random::Range(3,
                // 6) and the total gets 50.
                GameController::UpdateTotalGem(value);
            } else if (resourceType == ResourceType::Coin) {
                GameController::CollectItemUIEffect(ResourceIcon(resourceType),
                                                    value <= 4 ? value : Random::Range(3, 6), startPos, true);
                GameController::UpdateTotalCoin(value);
            } else {
                GameController::CollectItemUIEffect(ResourceIcon(resourceType),
                                                    value <= 4 ? value : Random::Range(3, 6), startPos, true);
                GameController::UpdateResource(resourceType, value);
            }
            break;
        }
        case AngryGiantItemType::EquippableItem: {
            const MergeableItem* item = Definition(equippableItemType, equippableItemID);
            // Asked before the copies are collected below, since afterwards a first copy could no
            // longer be told from a later one.
            if (!MainModel::IsEquippableItemCollected(equippableItemID) && item) {
                item->BookFirstCopy(item->statsSource());
            }
            ModuleBridge::CollectEquippableItem(equippableItemID, value);
            // The gear slots are told of the new copies as a summon tells them: collected through the bridge alone,
            // their red dots would miss them until redrawn.
            if (item) GameController::ShowSummonResult({}, {}, false, false);
            if (equippableItemType != EquippableItemType::Skill) {
                GameController::CollectItemUIEffect(GetIcon(), value, startPos, true);
            }
            break;
        }
        case AngryGiantItemType::IdleGold: {
            // The gold is worked out at the purchase, not at the draw. The cast drops any
            // fraction, so 2.5 hours pay for 2; the range check in FromJson keeps it defined for
            // saved items.
            const double amount = MainModel::GetIdleGoldByTime(PerTime::Hours, static_cast<int>(hours));
            GameController::UpdateTotalCoin(amount);
            // Tracked with the same amount that was just credited, so the two must change
            // together.
            TrackingManager::ResourceSourceCostCenterV2("coin", amount, CostCenterItemSource::event_angry);
            GameController::UpdateResourceUI(ResourceType::Coin, Vec2{0, 0}, std::nullopt, 0, {},
                                             CurrencyEffectPosition::Zone2);
            break;
        }
        case AngryGiantItemType::Character: ModuleBridge::CollectionCharacter(characterItemID); break;
    }
}

void AngryGiantShopSlot::Read(const DataNode& in) {
    in.Field("sellableItems", sellableItems);
    // The slot's draw picks one of these, which an empty list could not give.
    in["sellableItems"].Require(!sellableItems.empty(), "needs at least one item");
}

// An equippable item takes two draws: first the candidate, which fixes kind, rarity, amount and
// price, then the catalogue id. The other kinds come out as listed.
AngryGiantItem AngryGiantShopSlot::RenewItem() const {
    AngryGiantItem item = Random::Pick(sellableItems);
    if (item.itemType == AngryGiantItemType::EquippableItem) item.RenewEquippableItem();
    return item;
}

// The non-hero draw takes from the filtered list, so that a slot of heroes only cannot keep it drawing.
AngryGiantItem AngryGiantShopSlot::RenewSeasonItem() const {
    // Asked anew at each draw, so a hero the player has gained since the last one is no longer
    // offered.
    const std::string hero = AngryGiantModel::GetSeasonalHeroShop();
    if (hero.empty()) {
        std::vector<AngryGiantItem> others = sellableItems;
        std::erase_if(others,
                      [](const AngryGiantItem& item) { return item.itemType == AngryGiantItemType::Character; });
        AngryGiantItem item = Random::Pick(others);
        if (item.itemType == AngryGiantItemType::EquippableItem) item.RenewEquippableItem();
        return item;
    }
    // Iterates by value, so that setting the id leaves the slot's list untouched. The first hero
    // entry serves as a template: its price and amount are kept, and its own id is replaced.
    for (AngryGiantItem item : sellableItems) {
        if (item.itemType != AngryGiantItemType::Character) continue;
        item.characterItemID = hero;
        return item;
    }
    // Not reached: a seasonal slot is loaded only with a hero among its items.
    return {};
}

std::string SeasonalShopToString(const ShopPair& pair) {
    // With no item the flag is dropped too; the empty text reads back as no item, not sold.
    if (!pair.first) return "";
    return fmt::format("{}#{}", pair.first->ToJson(), pair.second ? 1 : 0);
}

ShopPair StringToSeasonalShop(std::string_view text) {
    if (text.empty()) return {std::nullopt, false};
    // Searched from the end, so a '#' inside one of the item's ids does not cut the JSON short.
    const size_t cut = text.rfind('#');
    // Without its "#", the cuts below would take the whole text both for the item and for its flag.
    if (cut == std::string_view::npos) throw std::runtime_error("a seasonal shop lacks its flag");
    // Only the number 1 means sold. A flag that does not start with a number makes std::stoi
    // throw.
    return {AngryGiantItem::FromJson(text.substr(0, cut)), std::stoi(std::string(text.substr(cut + 1))) == 1};
}

std::string DailyShopToString(const DailyShop& shop) {
    std::string text;
    for (const auto& [slot, pair] : shop) {
        // The separator goes only between entries: a trailing ';' would leave an empty last entry,
        // which StringToDailyShop refuses.
        if (!text.empty()) text += ';';
        // A slot without an item is written as a default one, so it reads back as an item of
        // amount 0 and price 0, not as an absent one.
        text += fmt::format("{}#{}~{}", slot, pair.first ? pair.first->ToJson() : AngryGiantItem{}.ToJson(),
                            pair.second ? 1 : 0);
    }
    return text;
}

DailyShop StringToDailyShop(std::string_view text) {
    DailyShop shop;
    // Needed before the loop, which would otherwise run once on an empty text and throw for its
    // empty entry.
    if (text.empty()) return shop;
    for (size_t start = 0; start <= text.size();) {
        // The last entry has no ';' after it: an end left past the text would wrap the next start to 0 and read the
        // list again without end.
        const size_t end = std::min(text.find(';', start), text.size());
        // Entries are split at each ';' before the JSON is parsed, so an item's ids must not
        // contain one.
        const std::string entry(text.substr(start, end - start));
        start = end + 1;
        // The first '#' ends the slot index and the last '~' starts the flag, so either mark may
        // also occur inside the item's JSON.
        const size_t hash = entry.find('#');
        const size_t tilde = entry.rfind('~');
        // Without both marks, in order, the cuts below would take the slot, item and flag from the wrong pieces.
        if (hash == std::string::npos || tilde == std::string::npos || tilde < hash) {
            throw std::runtime_error("a shop slot is not index#item~flag");
        }
        const int slot = std::stoi(entry.substr(0, hash));
        // For "2#{}~1" the marks are at 1 and 4, so the item's text has 4 - 1 - 1 = 2 characters,
        // "{}", and the flag is "1".
        shop[slot] = {AngryGiantItem::FromJson(entry.substr(hash + 1, tilde - hash - 1)),
                      std::stoi(entry.substr(tilde + 1)) == 1};
    }
    return shop;
}
