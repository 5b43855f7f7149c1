#include "equipment/items/gear_config.h"

#include "equipment/catalogue.h"

void GearConfig::Read(const DataNode& in) {
    in.Field("weapons", weapons);
    in.Field("armors", armors);
    Catalogue::RequireUniqueIDs(in, GetAllGears());
}

std::vector<const Gear*> GearConfig::GetAllGears() const {
    std::vector<const Gear*> gears;
    Catalogue::Append(gears, weapons);
    Catalogue::Append(gears, armors);
    return gears;
}

// A new list rather than the configured one itself: the catalogue keeps weapons and armors by value, so there is no
// list of gear to hand out; callers only read it, and a copy can never let one of them reorder the fuse chain.
std::vector<const Gear*> GearConfig::GetGearsByType(GearType gearType) const {
    std::vector<const Gear*> gears;
    if (gearType == GearType::Weapon) Catalogue::Append(gears, weapons);
    if (gearType == GearType::Armor) Catalogue::Append(gears, armors);
    return gears;
}

std::vector<const Gear*> GearConfig::GetGearsByRarity(ItemRarity rarity) const {
    return Catalogue::OfRarity(GetAllGears(), rarity);
}

const Gear* GearConfig::GetGear(const std::string& gearID) const {
    if (const Weapon* weapon = GetWeapon(gearID)) return weapon;
    return GetArmor(gearID);
}

std::vector<const Weapon*> GearConfig::GetAllWeapons() const {
    return Catalogue::All(weapons);
}

std::vector<const Weapon*> GearConfig::GetWeaponsByRarity(ItemRarity rarity) const {
    return Catalogue::OfRarity(GetAllWeapons(), rarity);
}

const Weapon* GearConfig::GetWeapon(const std::string& weaponID) const {
    return Catalogue::Find(weaponID, weapons);
}

// An id that names no item reads an empty row: reading the rows of an item that is not there would crash.
WeaponStats GearConfig::GetWeaponStatsByLevel(const std::string& weaponID, int level) const {
    const Weapon* weapon = GetWeapon(weaponID);
    return weapon ? weapon->GetStatsByLevel(level) : WeaponStats{};
}

std::vector<const Armor*> GearConfig::GetAllArmors() const {
    return Catalogue::All(armors);
}

const Armor* GearConfig::GetArmor(const std::string& armorID) const {
    return Catalogue::Find(armorID, armors);
}

// An id that names no item reads an empty row: reading the rows of an item that is not there would crash.
ArmorStats GearConfig::GetArmorStatsByLevel(const std::string& armorID, int level) const {
    const Armor* armor = GetArmor(armorID);
    return armor ? armor->GetStatsByLevel(level) : ArmorStats{};
}
