#include "companions/companion.h"

#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/module_bridge.h"

void CompanionStats::Read(const DataNode& in) {
    in.Optional("level", level);
    in.Field("attackScale", attackScale);
    in.Field("ownedEffect", ownedEffect);
    in.Field("mergeCost", mergeCost);
}

void Companion::Read(const DataNode& in) {
    MergeableItem::Read(in);
    in.Optional("companionType", companionType);
    in.Optional("attackSpeed", attackSpeed);
    in.Optional("companionPrefab", companionPrefab);
    Catalogue::ReadLevels(in["companionStatsContainer"], "companionStats", companionStatsContainer.companionStats);
    // At a speed of 0 or less the attack clip stands still or runs backwards: unless a relic adds speed, the companion
    // would never strike.
    if (attackSpeed <= 0) in["attackSpeed"].Fail("must be above 0");
}

const EquippableItem* Companion::GetFusedTargetItem() const {
    return Catalogue::After(CompanionModel::config->GetAllCompanions(), this);
}

const CompanionStats& Companion::GetStatsByLevel(int level) const {
    // A damaged saved level reads the nearest row: read past the list, it would take a row that is not there and
    // crash.
    return ClampedAt(companionStatsContainer.companionStats, level);
}

double Companion::GetAttackValue() const {
    return ModuleBridge::GetTotalStats(PlayerStats::ATK) * (GetAttackScale() / 100);
}

void Companion::SetLevel(int level) const {
    CompanionBridge::UpdateCompanionLevel(itemID, level);
}
