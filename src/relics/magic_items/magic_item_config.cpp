#include "relics/magic_items/magic_item_config.h"

#include <algorithm>
#include <numeric>

#include "core/game_utils.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "equipment/catalogue.h"
#include "relics/table_checks.h"

namespace {

const MagicItemTypeConfig& TypeEntry(const MagicItemConfig& config, MagicItemType type) {
    // A type that the table leaves out shows no badge, kit picture, tag or name rather than crash the screen that asks.
    static const MagicItemTypeConfig none;
    const MagicItemTypeConfig* entry = FindBy(config.typeConfigs, &MagicItemTypeConfig::magicItemType, type);
    return entry ? *entry : none;
}

const std::vector<float>* Values(const MagicItemConfig& config, PlayerStats stat, MagicItemRarity step) {
    const auto* table = FindBy(config.equippedEffects, &MagicItemEquippedEffect::impactStats, stat);
    // The tables are lists by step; a table that stops short of a step lends it its last list rather than read past
    // its end and crash the detail, the tile or the booking that asks.
    return table ? &ClampedAt(table->valuesByRarity, static_cast<int>(step)) : nullptr;
}

}  // namespace

void MagicItemTypeConfig::Read(const DataNode& in) {
    in.Field("magicItemType", magicItemType);
    in.Field("typeIcon", typeIcon);
    in.Field("kitIcon", kitIcon);
    in.Field("localizedNameKey", localizedNameKey);
    in.Field("typeIconSpriteAssetName", typeIconSpriteAssetName);
}

void MagicItemRarityConfig::Read(const DataNode& in) {
    in.Field("rarity", rarity);
    in.Optional("rarityIconSA", rarityIconSA);
    in.Optional("summonRate", summonRate);
}

void MagicItemGradeEffectConfig::Read(const DataNode& in) {
    in.Field("effectType", effectType);
    in.Field("localizeDescriptionKey", localizeDescriptionKey);
}

void MagicItemEquippedEffect::Read(const DataNode& in) {
    in.Field("impactStats", impactStats);
    Catalogue::ReadRows(in, "valuesByRarity", valuesByRarity);
    // An effect is read at the rarity step and the level, each held within its list: an empty list would leave nothing
    // to hold to, and the read would run past its end and crash the detail panel that shows the effect.
    in.Require(!valuesByRarity.empty() && std::ranges::none_of(valuesByRarity, &std::vector<float>::empty),
               "needs at least one value for every rarity step");
}

void MagicItemFuseCondition::Read(const DataNode& in) {
    in.Field("itemRarity", itemRarity);
    in.Optional("materialCount", materialCount);
    in.Optional("kitAccepted", kitAccepted);
    in.Optional("materialSameName", materialSameName);
    in.Optional("materialSameRarity", materialSameRarity);
    if (!materialSameRarity) in.Field("materialRarity", materialRarity);
    in.Optional("returnItemKit", returnItemKit);
    // A fuse of no material would raise an item's rarity for nothing, and a count below nothing would size the list
    // of materials past all memory, and crash the fuse.
    in.Require(materialCount >= 1, "a fuse needs at least one material");
}

MagicItemRarity MIBoxConfig::GetRandomRarity() const {
    return summonableRarities.at(GameUtils::GetRandomByWeight(weightList));
}

void MIBoxConfig::Read(const DataNode& in) {
    in.Field("boxType", boxType);
    in.Optional("boxIcon", boxIcon);
    in.Optional("nameLocaleKey", nameLocaleKey);
    in.Field("summonableRarities", summonableRarities);
    in.Field("weightList", weightList);
    // A rarity of weight 0 never comes out. A negative weight would eat into its neighbours' chances, and a list of
    // nothing but zeros would hand out its last rarity every time, so a box needs one weight above 0.
    const bool nonNegative = std::ranges::all_of(weightList, [](float weight) { return weight >= 0; });
    const bool anyPositive = std::ranges::any_of(weightList, [](float weight) { return weight > 0; });
    in["weightList"].Require(nonNegative && anyPositive && weightList.size() == summonableRarities.size(),
                             "needs one weight, not negative, for each rarity, and one above 0");
}

const MagicItem* MagicItemConfig::GetMagicItem(const std::string& itemID) const {
    return Catalogue::Find(itemID, allItems);
}

const MagicItem* MagicItemConfig::GetRandomItem() const {
    return &Random::Pick(allItems);
}

const SpriteName& MagicItemConfig::GetTypeIcon(MagicItemType type) const {
    return TypeEntry(*this, type).typeIcon;
}

const SpriteName& MagicItemConfig::GetKitIcon(MagicItemType type) const {
    return TypeEntry(*this, type).kitIcon;
}

const std::string& MagicItemConfig::GetTypeSpriteAssetName(MagicItemType type) const {
    return TypeEntry(*this, type).typeIconSpriteAssetName;
}

std::string MagicItemConfig::GetTypeLocalizeString(MagicItemType type) const {
    return GameUtils::GetLocalizedValueByKey(TypeEntry(*this, type).localizedNameKey);
}

std::string MagicItemConfig::GetRaritySA(MagicItemRarity step) const {
    const MagicItemRarityConfig* entry = FindBy(rarityConfigs, &MagicItemRarityConfig::rarity, step);
    // A step the table leaves out has no tag to put beside its grade, rather than crash the tile that asks.
    return entry ? entry->rarityIconSA : "";
}

std::vector<MagicItemRarityConfig> MagicItemConfig::GetSummonableRarities() const {
    std::vector<MagicItemRarityConfig> summonable;
    for (const MagicItemRarityConfig& entry : rarityConfigs) {
        if (entry.summonRate > 0) summonable.push_back(entry);
    }
    return summonable;
}

const MagicItemGradeEffectConfig* MagicItemConfig::GetGradeEffectConfig(MagicItemGradeEffectType type) const {
    return FindBy(gradeEffectConfigs, &MagicItemGradeEffectConfig::effectType, type);
}

int MagicItemConfig::CostToNextLevel(int level) const {
    // The list covers every level below the highest maximum (checked at load), but a damaged save can hold an item
    // past it, or below 0: such a level reads the nearest cost rather than read past the list's ends and crash the
    // detail that shows the cost.
    return ClampedAt(costs, level);
}

int MagicItemConfig::UsedMagicCore(int level) const {
    // A damaged save can hold a level past the list, which then refunds the whole list rather than read beyond its
    // end and crash the rollback, or a negative one, which has spent nothing.
    return std::accumulate(costs.begin(), costs.begin() + std::clamp(level, 0, static_cast<int>(costs.size())), 0);
}

const MagicItemFuseCondition* MagicItemConfig::GetFuseCondition(MagicItemRarity step) const {
    return FindBy(fuseConditions, &MagicItemFuseCondition::itemRarity, step);
}

MagicItemRarity MagicItemConfig::GetMaterialRarity(MagicItemRarity step) const {
    const MagicItemFuseCondition* condition = GetFuseCondition(step);
    // A step with no fuse condition never fuses; it names its own step rather than crash on the missing condition.
    return !condition || condition->materialSameRarity ? step : condition->materialRarity;
}

float MagicItemConfig::GetEquippedEffect(const MagicItem& item, MagicItemRarity step, int level) const {
    const std::vector<float>* values = Values(*this, item.impactStats.front(), step);
    return values ? ClampedAt(*values, level) : 0;
}

int MagicItemConfig::MaxLevel(PlayerStats stat, MagicItemRarity step) const {
    const std::vector<float>* values = Values(*this, stat, step);
    return values ? static_cast<int>(values->size()) - 1 : -1;
}

int MagicItemConfig::MaxItemLevel(const std::string& itemID, MagicItemRarity step) const {
    const MagicItem* item = GetMagicItem(itemID);
    return item ? MaxLevel(item->impactStats.front(), step) : -1;
}

bool MagicItemConfig::IsMaxLevel(PlayerStats stat, MagicItemRarity step, int level) const {
    const int max = MaxLevel(stat, step);
    return level >= max && max >= 0;
}

int MagicItemConfig::GetEquippableItemRarity(int step) {
    return step < 3 ? step : step / 3 + 2;
}

const MIBoxConfig* MagicItemConfig::GetBox(MIBoxType type) const {
    return FindBy(boxConfigs, &MIBoxConfig::boxType, type);
}

void MagicItemConfig::Read(const DataNode& in) {
    in.Field("allItems", allItems);
    in.Optional("typeConfigs", typeConfigs);
    in.Optional("rarityConfigs", rarityConfigs);
    in.Optional("gradeEffectConfigs", gradeEffectConfigs);
    Catalogue::ReadRows(in, "costs", costs);
    in.Field("fuseConditions", fuseConditions);
    in.Field("equippedEffects", equippedEffects);
    in.Optional("boxConfigs", boxConfigs);

    // A box or a summon hands out a random item of the catalogue: with none, the draw would read past an empty list
    // and crash the summon or the box claim.
    in["allItems"].Require(!allItems.empty(), "needs at least one item");
    // A drawn item is saved by its id and read back as the first kind of that id: a second kind of one id would come
    // out of a summon and then show and act as the first.
    TableChecks::RequireUnique(in["allItems"], allItems, &MagicItem::itemID);
    // A step's fuse is read from its first rule: a second rule of one step would never apply.
    TableChecks::RequireUnique(in["fuseConditions"], fuseConditions, &MagicItemFuseCondition::itemRarity);

    // At least one entry: an item without a value table is never at its top, so its detail still shows a next cost.
    size_t levelsToPay = 1;
    for (const MagicItemEquippedEffect& table : equippedEffects) {
        for (const auto& values : table.valuesByRarity) levelsToPay = std::max(levelsToPay, values.size() - 1);
    }
    // A negative cost would pay MagicCore out on enhancing and take it back on a rollback's refund.
    in["costs"].Require(std::ranges::all_of(costs, [](int cost) { return cost >= 0; }), "must not be negative");
    // A level below its top with no cost of its own would show and charge the nearest level's cost instead.
    in["costs"].Require(costs.size() >= levelsToPay, fmt::format("needs at least {} entries", levelsToPay));
}
