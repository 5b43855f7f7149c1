#include "equipment/items/gear.h"

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "equipment/catalogue.h"
#include "equipment/items/gear_config.h"

void GearStats::Read(const DataNode& in) {
    in.Optional("level", level);
    in.Field("equippedEffect", equippedEffect);
    in.Field("ownedEffect", ownedEffect);
    in.Optional("mergeCost", mergeCost);
}

// A saved level past the end of a table that has since grown shorter reads the last row: reading past the end would
// crash the panel that shows it.
const GearStats& Gear::GetStatsByLevel(int level) const {
    return ClampedAt(m_levels, level);
}

void Gear::BookRise(int newLevel) const {
    const float ownedRise = GetOwnedEffectByLevel(newLevel) - GetOwnedEffect();
    for (const PlayerStats stat : MergeStats()) Book(stat, ownedRise);
    if (!IsWorn()) return;
    const float equippedRise = GetEquippedEffectByLevel(newLevel) - GetEquippedEffect();
    for (const PlayerStats stat : MergeStats()) Book(stat, equippedRise);
}

void Weapon::Read(const DataNode& in) {
    Gear::Read(in);
    Catalogue::ReadLevels(in["weaponStatsContainer"], "weaponStats", m_levels);
    // Wearing books on ATK and merging on the first impact stat: were they to differ, the worn weapon's merges would
    // raise one stat and taking it off lower another, leaving a bonus behind for good.
    in["impactStats"].Require(impactStats.front() == PlayerStats::ATK, "must begin with ATK");
}

const EquippableItem* Weapon::GetFusedTargetItem() const {
    return Catalogue::After(ConfigLoader::instance().gearConfig->GetAllWeapons(), this);
}

bool Weapon::IsWorn() const {
    return MainModel::currentWeapon() == itemID;
}

void Weapon::SetLevel(int level) const {
    GameController::UpdateWeaponLevel(itemID, level);
}

void Armor::Read(const DataNode& in) {
    Gear::Read(in);
    Catalogue::ReadLevels(in["armorStatsContainer"], "armorStats", m_levels);
    // Wearing books on HP and HPRecovery and merging on every impact stat: were they to differ, the worn armor's merges
    // would raise a stat that taking it off never lowers, or taking it off lower one they never raised, leaving a
    // bonus behind, or a loss, for good.
    in["impactStats"].Require(impactStats == std::vector{PlayerStats::HP, PlayerStats::HPRecovery},
                              "must be HP and HPRecovery");
}

const EquippableItem* Armor::GetFusedTargetItem() const {
    return Catalogue::After(ConfigLoader::instance().gearConfig->GetAllArmors(), this);
}

bool Armor::IsWorn() const {
    return MainModel::currentArmor() == itemID;
}

void Armor::SetLevel(int level) const {
    GameController::UpdateArmorLevel(itemID, level);
}
