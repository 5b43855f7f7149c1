#pragma once

#include <string>
#include <vector>

#include "equipment/items/gear.h"

// The catalogue of weapons and armors. Each list's order is its fuse chain.
class GearConfig {
public:
    void Read(const DataNode& in);

    // Weapons first, then armors.
    std::vector<const Gear*> GetAllGears() const;
    std::vector<const Gear*> GetGearsByType(GearType gearType) const;
    std::vector<const Gear*> GetGearsByRarity(ItemRarity rarity) const;
    const Gear* GetGear(const std::string& gearID) const;

    std::vector<const Weapon*> GetAllWeapons() const;
    std::vector<const Weapon*> GetWeaponsByRarity(ItemRarity rarity) const;
    const Weapon* GetWeapon(const std::string& weaponID) const;
    // An unknown id gives a row of zeros, a level past the table its last row.
    WeaponStats GetWeaponStatsByLevel(const std::string& weaponID, int level) const;

    std::vector<const Armor*> GetAllArmors() const;
    const Armor* GetArmor(const std::string& armorID) const;
    // An unknown id gives a row of zeros, a level past the table its last row.
    ArmorStats GetArmorStatsByLevel(const std::string& armorID, int level) const;

    // Lists of weapons and of armors rather than of gear: the catalogue holds the items themselves, and a list of the
    // abstract gear base could hold none.
    std::vector<Weapon> weapons;
    std::vector<Armor> armors;
};
