#include "castle/treasures/treasure_model.h"

#include <algorithm>
#include <iterator>

#include "castle/treasures/treasure_bridge.h"
#include "core/module_bridge.h"
#include "engine/app/application.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "relics/bookings.h"

namespace {

const OnRestart reset{[] { TreasureModel::config = nullptr; }};

void Spend(const TreasureCost& cost) {
    ModuleBridge::UpdateResource(ResourceType::GoldOffering, -cost.gold);
    ModuleBridge::UpdateResource(ResourceType::SilverOffering, -cost.silver);
    ModuleBridge::UpdateResource(ResourceType::CopperOffering, -cost.copper);
}

}  // namespace

std::string TreasureTableCodec::Exchanged(std::string text) {
    for (char& character : text) {
        if (character == ',' || character == '#') character = character == ',' ? '#' : ',';
    }
    return text;
}

void TreasureModel::Init(const TreasureConfig& treasureConfig) {
    config = &treasureConfig;
}

bool TreasureModel::unlocked() {
    return config->unlock.IsMet();
}

int TreasureModel::GetUpgradeLevel(const std::string& treasureId) {
    // A damaged or outgrown level is held to the table: past its rows the treasure would give nothing.
    return std::clamp(upgrades().Get(treasureId, 1), 1, std::max(config->GetMaxLevelUpgradeTreasure(treasureId), 1));
}

std::string TreasureModel::GetOutfit(const std::string& treasureGroupId) {
    // A worn treasure the catalogue no longer has counts as none: read as worn, its group's cell would look up the icon
    // of a treasure that is not there and crash, and the group's detail would open on a treasure it does not list.
    const std::string treasureId = outfits().Get(treasureGroupId);
    return config->GetTreasureData(treasureId) ? treasureId : "";
}

bool TreasureModel::IsTreasureEquipped(const std::string& treasureID) {
    return std::ranges::any_of(outfits(), [&](const auto& worn) { return worn.second == treasureID; });
}

bool TreasureModel::IsEquipableOutfit(const std::string& treasureGroupId, const std::string& treasureId) {
    return !treasureId.empty() && config->GetTreasureGroup(treasureGroupId) && GetOutfit(treasureGroupId) == treasureId;
}

bool TreasureModel::IsEquipableOutfit(const std::string& treasureId) {
    const TreasureGroup* group = config->GetTreasureGroupByTreasure(treasureId);
    return group && IsEquipableOutfit(group->treasureGroupId, treasureId);
}

bool TreasureModel::IsCollection(const std::string& treasureId) {
    return Contains(collections(), treasureId);
}

bool TreasureModel::IsUpgradeTreasure(const std::string& treasureId) {
    const TreasureData* treasure = config->GetTreasureData(treasureId);
    if (!treasure) return false;
    const int level = GetUpgradeLevel(treasureId);
    if (level == treasure->GetMaxUpgradeLevel()) return false;

    const TreasureCost cost = treasure->GetEnhanceCost(IsCollection(treasureId) ? level + 1 : level);
    return cost.gold <= ModuleBridge::GetResource(ResourceType::GoldOffering) &&
           cost.silver <= ModuleBridge::GetResource(ResourceType::SilverOffering) &&
           cost.copper <= ModuleBridge::GetResource(ResourceType::CopperOffering);
}

StatChanges TreasureModel::GetOwnedEffect(const std::string& treasureId, bool plus) {
    const TreasureData* treasure = config->GetTreasureData(treasureId);
    const auto row = treasure ? treasure->GetStatByLevel(GetUpgradeLevel(treasureId)) : TreasureTextAsset{};
    const double sign = plus ? 1 : -1;
    return {{PlayerStats::ATK, sign * row.ownedAtk}, {PlayerStats::HP, sign * row.ownedHp}};
}

void TreasureModel::UpdateCollection(const std::string& treasureId) {
    const TreasureData* treasure = config->GetTreasureData(treasureId);
    if (!treasure || IsCollection(treasureId)) return;

    Spend(treasure->GetEnhanceCost(GetUpgradeLevel(treasureId)));
    collections.InMemory().push_back(treasureId);
    upgrades.InMemory()[treasureId] = 1;
    upgrades.Save();
    collections.Save();
    TreasureBridge::UpdateBonusStatsByPercent(GetOwnedEffect(treasureId, true));
}

void TreasureModel::UpgradeTreasure(const std::string& treasureId) {
    const TreasureData* treasure = config->GetTreasureData(treasureId);
    const int level = GetUpgradeLevel(treasureId);
    // An id the catalogue lacks would be given a level of its own; at the last row the worn pass would book the last
    // level's rise once more.
    if (!treasure || level == treasure->GetMaxUpgradeLevel()) return;
    Spend(treasure->GetEnhanceCost(level + 1));

    // Conditional effects are withdrawn at the level at which they were booked, and the worn pass after the rise books
    // them again at the new level. Left on, they would keep the old level's throws and bonuses in the battle, and a
    // conditional stat taken off later would come off at the new level's value, leaving the Treasure source wrong.
    const bool worn = IsTreasureEquipped(treasureId);
    if (worn) UpdateBonusCompaninon(false);

    const StatChanges before = GetOwnedEffect(treasureId, false);
    upgrades.Edit([&](auto& levels) {
        levels[treasureId] = std::clamp(level + 1, 1, config->GetMaxLevelUpgradeTreasure(treasureId));
    });
    StatChanges gain = GetOwnedEffect(treasureId, true);
    for (size_t i = 0; i < gain.size(); ++i) gain[i].second += before[i].second;
    TreasureBridge::UpdateBonusStatsByPercent(gain);

    if (worn) UpdateBonusStatsOutfit(treasureId, true, true);
}

void TreasureModel::UpdateOutfit(const std::string& treasureGroupId, const std::string& treasureId) {
    if (!config->GetTreasureGroup(treasureGroupId)) return;
    if (outfits().contains(treasureGroupId)) UpdateBonusStatsOutfit(GetOutfit(treasureGroupId), false, false);
    outfits.Edit([&](auto& worn) { worn[treasureGroupId] = treasureId; });
    UpdateBonusStatsOutfit(treasureId, true, false);
}

void TreasureModel::Modify() {
    if (versionModify() == Application::version) return;

    // Emptied in place of taking each worn treasure off: taken off one by one, a treasure the catalogue no longer has
    // would keep its throws, casts and bonuses in the battle for good, as it resolves to nothing. The emptied cast
    // table reaches the device with the rest of the store and the new version together, so its device copy needs no
    // deleting of its own: a start before that flush finds the old version and rebuilds again.
    ClearEffectTables();
    // The emptied source is saved even when nothing is booked again, or the next start would read the old bonuses
    // back under a version that says they were rebuilt. The version is written with the bookings, before the totals
    // are recomputed.
    RebuildStatSource(StatsSource::Treasure, [] {
        StatChanges owned;
        for (const std::string& treasureId : collections()) {
            std::ranges::copy(GetOwnedEffect(treasureId, true), std::back_inserter(owned));
        }
        TreasureBridge::UpdateBonusStatsByPercent(owned);
        for (const auto& [groupId, treasureId] : outfits()) UpdateBonusStatsOutfit(treasureId, true, false);
        versionModify.Set(Application::version);
    });
}
