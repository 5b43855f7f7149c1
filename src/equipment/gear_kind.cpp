/*
 * Lets shared code handle four kinds of gear through one constant table. A caller finds a row by
 * type or by item, then works through its function pointers and its references to the saved worn
 * id and the events. Worn and CanEnhanceOrFuse run over the row's item list, while WornGear and
 * HasNewGear also answer for rings and toys, which have no row.
 */
#include "equipment/gear_kind.h"

#include <algorithm>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "equipment/catalogue.h"
#include "equipment/enhance_batch.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_model.h"

namespace {

// A pointer to a function returning a derived item does not convert to one returning the base, so
// each finder gets a wrapper that converts its result.
template <auto Find>
const EquippableItem* AsItem() {
    return Find();
}

// Values follow the member order of GearKind. The lambdas ask for the config when called, not
// while the table is being built.
const GearKind KINDS[] = {
    {GearType::Weapon, [] { return Catalogue::AsItems(ConfigLoader::instance().gearConfig->GetAllWeapons()); },
     MainModel::currentWeapon, GameController::EquipWeapon, GameController::equipWeaponEvent,
     GameController::updateWeaponLevelEvent, [] { return MainModel::HasEnhanceableGearByType(GearType::Weapon); },
     AsItem<MainModel::FindBestUnlockedWeaponAvailable>},

    {GearType::Armor, [] { return Catalogue::AsItems(ConfigLoader::instance().gearConfig->GetAllArmors()); },
     MainModel::currentArmor, GameController::EquipArmor, GameController::equipArmorEvent,
     GameController::updateArmorLevelEvent, [] { return MainModel::HasEnhanceableGearByType(GearType::Armor); },
     AsItem<MainModel::FindBestUnlockedArmorAvailable>},

    {GearType::Earring, [] { return Catalogue::AsItems(ConfigLoader::instance().earringConfig->GetAllEarrings()); },
     MainModel::currentEarring, GameController::EquipEarring, GameController::equipEarringEvent,
     GameController::updateEarringLevelEvent, MainModel::HasEarringEnhanceable,
     AsItem<MainModel::FindBestUnlockedEarringAvailable>},

    {GearType::Talisman, [] { return Catalogue::AsItems(ConfigLoader::instance().talismanConfig->GetAllTalismans()); },
     MainModel::currentTalisman, GameController::EquipTalisman, GameController::equipTalismanEvent,
     GameController::updateTalismanLevelEvent, MainModel::HasTalismanEnhanceable,
     AsItem<MainModel::FindBestUnlockedTalismanAvailable>},
};

}  // namespace

std::span<const GearKind> GearKind::All() {
    return KINDS;
}

const GearKind* GearKind::Of(GearType type) {
    const auto found = std::ranges::find(KINDS, type, &GearKind::type);
    return found == std::end(KINDS) ? nullptr : found;
}

// A null item matches neither cast and gives null, as does gear whose type has no row.
const GearKind* GearKind::Of(const EquippableItem* item) {
    if (const auto* gear = dynamic_cast<const Gear*>(item)) return Of(gear->gearType);
    return dynamic_cast<const Talisman*>(item) ? Of(GearType::Talisman) : nullptr;
}

// The item must be a talisman or gear: for anything else the reference cast throws std::bad_cast.
float GearKind::EquippedEffect(const EquippableItem& item) {
    if (const auto* talisman = dynamic_cast<const Talisman*>(&item)) return talisman->GetEquippedEffect();
    return dynamic_cast<const Gear&>(item).GetEquippedEffect();
}

PlayerStats GearKind::EquippedStat(const EquippableItem& item) {
    const auto* talisman = dynamic_cast<const Talisman*>(&item);
    // Gear uses its first impact stat, so that list must not be empty.
    return talisman ? talisman->equippedImpactStats : item.impactStats.front();
}

const EquippableItem* GearKind::Worn() const {
    // The list is built for this call, but its pointers lead to the catalogue's own items and stay
    // usable after it is gone.
    for (const EquippableItem* item : items()) {
        if (IsWorn(*item)) return item;
    }
    return nullptr;
}

bool GearKind::IsWorn(const EquippableItem& item) const {
    return item.itemID == wornID();
}

bool GearKind::CanEnhanceOrFuse() const {
    return EnhanceBatch::HasWork(items());
}

// Rings and toys must be answered first: Of gives null for them, and the last line uses its result
// unchecked.
const EquippableItem* WornGear(GearType type) {
    if (type == GearType::Ring) {
        const RingData* ring = RingModel::equippedRing();
        return ring ? ring->GetRing() : nullptr;
    }
    if (type == GearType::Toy) {
        const ToyHandle toy = ToyModel::GetEquippedToy(CharacterModel::currentCharacter());
        return toy ? toy->GetToy() : nullptr;
    }
    return GearKind::Of(type)->Worn();
}

// The four kinds in the table always give false.
bool HasNewGear(GearType type) {
    if (type == GearType::Ring) return RingModel::HasRing() && !RingModel::GetRingNoticeStatus();
    return type == GearType::Toy && ToyModel::HasToy() && !ToyModel::GetToyNoticeStatus();
}
