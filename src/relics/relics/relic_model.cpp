#include "relics/relics/relic_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "relics/relics/relic_bridge.h"

namespace {

const OnRestart reset{[] {
    RelicModel::config = nullptr;
    RelicModel::currentSelect.clear();
    RelicModel::bonusASPDPlayer = 0;
}};

StatChanges Difference(StatChanges after, const StatChanges& before) {
    for (size_t i = 0; i < after.size(); ++i) after[i].second -= before[i].second;
    return after;
}

// The owned effect of the new level added to the old level's, taken with the sign that withdraws it.
StatChanges Sum(StatChanges added, const StatChanges& withdrawn) {
    for (size_t i = 0; i < added.size(); ++i) added[i].second += withdrawn[i].second;
    return added;
}

}  // namespace

void RelicModel::Init(const RelicConfig& relicConfig) {
    config = &relicConfig;
}

const RelicData* RelicModel::GetRelicData(const std::string& relicId) {
    return config->GetRelicData(relicId);
}

const RelicGroup* RelicModel::GetRelicGroup(const std::string& groupId) {
    return FindBy(config->relicGroups, &RelicGroup::relicGroupId, groupId);
}

const RelicBonus* RelicModel::GetRelicBonus(const std::string& relicBonusId) {
    return config->GetRelicBonus(relicBonusId);
}

bool RelicModel::IsFound(const std::string& relicId) {
    return Contains(collections(), relicId);
}

bool RelicModel::IsWorn(const std::string& relicId) {
    const RelicGroup* group = config->GetRelicGroup(relicId);
    return group && GetOutfitRelicId(group->relicGroupId) == relicId;
}

int RelicModel::GetUpgradeLevel(const std::string& relicId) {
    // A damaged or outgrown level is held to the table: past its rows the relic would give nothing and cost nothing.
    return std::clamp(upgrades().Get(relicId, 1), 1, std::max(config->GetMaxLevelUpgradeRelic(relicId), 1));
}

int RelicModel::GetPromotionRelic(const std::string& relicId) {
    // A damaged count is held to the promotion rows: beyond them no promotion could ever fall due again.
    return std::clamp(promotes().Get(relicId), 0, config->GetMaxLevelPromoteRelic());
}

std::string RelicModel::GetOutfitRelicId(const std::string& relicGroupId) {
    // A worn relic the catalogue no longer has counts as none, so the group's slot can take a relic again.
    const std::string relicId = outfits().Get(relicGroupId);
    return GetRelicData(relicId) ? relicId : "";
}

bool RelicModel::IsEquipableOutfit(const std::string& groupId, const std::string& relicId) {
    const RelicGroup* group = config->GetRelicGroup(relicId);
    return group && group->relicGroupId == groupId && GetOutfitRelicId(groupId).empty();
}

double RelicModel::GetAmountFindRelic() {
    return config->relicUnlockCost[std::min(collections().size(), config->relicUnlockCost.size() - 1)].relic;
}

std::string RelicModel::GetRandomRelic() {
    // Every relic belongs to one group, so the groups run out exactly when every relic is found; counting the found
    // ids first would stop early on a save that still lists a relic the catalogue has dropped.
    for (const RelicGroup& group : config->relicGroups) {
        Ids missing = group.relicGroups;
        std::erase_if(missing, IsFound);
        if (!missing.empty()) return Random::Pick(missing);
    }
    return {};
}

RelicPromotion RelicModel::HasPromotion(const std::string& relicId) {
    const int level = GetUpgradeLevel(relicId);
    const int promotions = GetPromotionRelic(relicId);
    const RelicPromoteCost* row = FindBy(config->relicPromoteCost, &RelicPromoteCost::level, level);
    if (!row) return {};
    return {row - config->relicPromoteCost.data() == promotions, row->resourceId, row->value};
}

RelicTextAsset RelicModel::CurrentRow(const RelicData& relic) {
    return relic.GetRelicStatByLevel(GetUpgradeLevel(relic.relicId));
}

StatChanges RelicModel::GetOwnedEffect(const std::string& relicId, bool plus) {
    const RelicData* relic = GetRelicData(relicId);
    const RelicTextAsset row = relic ? CurrentRow(*relic) : RelicTextAsset{};
    const double sign = plus ? 1 : -1;
    return {{PlayerStats::ATK, sign * row.ownedAtk}, {PlayerStats::HP, sign * row.ownedHp}};
}

std::pair<double, double> RelicModel::GetTotalOwnedEffect() {
    std::pair<double, double> total;
    for (const std::string& relicId : collections()) {
        const StatChanges owned = GetOwnedEffect(relicId, true);
        total.first += owned[0].second;
        total.second += owned[1].second;
    }
    return total;
}

float RelicModel::GetBonusCompanion(const Ids& companionTypes) {
    double hundredths = 0;
    for (const auto& [relicId, entry] : bonusCompanions()) {
        const auto& [types, value] = entry;
        if (SharesAny(types, companionTypes)) hundredths += value;
    }
    return PlayableSpeed(hundredths / 100);
}

float RelicModel::PlayableSpeed(double speed) {
    constexpr double MOST_SPEED = 100;
    return std::isfinite(speed) ? static_cast<float>(std::clamp(speed, 0.0, MOST_SPEED)) : 0;
}

std::pair<double, double> RelicModel::GetBonusSkill(const std::string& skillId, RelicImpactSkillType impact) {
    for (const auto& [relicId, entry] : bonusSkills()) {
        const auto& [skill, type, x, y] = entry;
        if (skill == skillId && type == impact) return {x, y};
    }
    return {};
}

void RelicModel::UpdateCollectionRelic(const std::string& relicId) {
    if (IsFound(relicId)) return;
    collections.InMemory().push_back(relicId);
    RelicBridge::UpdateBonusStatsByPercent(GetOwnedEffect(relicId, true));
    collections.Save();
}

void RelicModel::UpgradeRelic(const std::string& relicId) {
    // A relic the catalogue lacks has no rows to climb: its top level would be read from data that is not there, and
    // the game would crash.
    const RelicData* relic = GetRelicData(relicId);
    if (!relic) return;
    const int level = std::min(GetUpgradeLevel(relicId) + 1, std::max(config->GetMaxLevelUpgradeRelic(relicId), 1));

    const StatChanges ownedBefore = GetOwnedEffect(relicId, false);
    // Taken before the new level is stored: read after it, the worn effect would show no change to book.
    const StatChanges wornBefore = GetWornStats(*relic, 1);
    // The level enters the store with the forks it cost, so that a quit in the middle of a hold keeps both.
    upgrades.Edit([&](auto& levels) { levels[relicId] = level; });

    RelicBridge::UpdateBonusStatsByPercent(Sum(GetOwnedEffect(relicId, true), ownedBefore));
    if (IsWorn(relicId)) RelicBridge::UpdateBonusStatsByPercent(Difference(GetWornStats(*relic, 1), wornBefore));
}

void RelicModel::PromotionRelic(const std::string& relicId) {
    const int count = std::min(GetPromotionRelic(relicId) + 1, config->GetMaxLevelPromoteRelic());
    promotes.Edit([&](auto& counts) { counts[relicId] = count; });
}

void RelicModel::UpdateOutfitRelic(const std::string& relicId) {
    const RelicGroup* group = config->GetRelicGroup(relicId);
    if (!group) return;
    if (const std::string worn = GetOutfitRelicId(group->relicGroupId); !worn.empty()) {
        UpdateBonusStatsOutfit(worn, false);
    }
    outfits.InMemory()[group->relicGroupId] = relicId;
    UpdateBonusStatsOutfit(relicId, true);
    outfits.Save();
}

void RelicModel::SaveUpgrade() {
    upgrades.Save();
}
