#include <algorithm>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "services/tracking_manager.h"

namespace {

const GearConfig& Gears() {
    return *ConfigLoader::instance().gearConfig;
}

const TalismanConfig& Talismans() {
    return *ConfigLoader::instance().talismanConfig;
}

const EarringConfig& Earrings() {
    return *ConfigLoader::instance().earringConfig;
}

int EntryOrNew(Saved<OrderedMap<std::string, int>>& table, const std::string& itemID) {
    if (const int* entry = table().Find(itemID)) return *entry;
    return table.Edit([&](auto& entries) { return entries[itemID]; });
}

// Each adds (sign 1) or withdraws (sign -1) what an item gives while it is worn, at the level it has now.
void BookWeapon(const std::string& id, float sign) {
    const float effect = Gears().GetWeaponStatsByLevel(id, MainModel::GetEquippableItemLevel(id)).equippedEffect;
    MainModel::UpdateBonusStats(StatsSource::Weapon, PlayerStats::ATK, sign * effect);
}

void BookArmor(const std::string& id, float sign) {
    const float effect = Gears().GetArmorStatsByLevel(id, MainModel::GetEquippableItemLevel(id)).equippedEffect;
    MainModel::UpdateBonusStats(StatsSource::Armor, PlayerStats::HP, sign * effect);
    MainModel::UpdateBonusStats(StatsSource::Armor, PlayerStats::HPRecovery, sign * effect);
}

void BookTalisman(const std::string& id, float sign) {
    const float effect = Talismans().GetEquippedEffect(id, MainModel::GetEquippableItemLevel(id));
    MainModel::UpdateBonusStats(StatsSource::Talisman, Talismans().GetTalisman(id)->equippedImpactStats, sign * effect);
}

void BookEarring(const std::string& id, float sign) {
    const float effect = Earrings().GetEarringtatsByLevel(id, MainModel::GetEquippableItemLevel(id)).equippedEffect;
    MainModel::UpdateBonusStats(StatsSource::Earring, PlayerStats::ATK, sign * effect);
}

// One place on the hero: which item is in it, and how that item's bonus is booked.
struct WornSlot {
    Saved<std::string>& current;
    void (*book)(const std::string& id, float sign);
    // Only weapons and armors are also listed among the current gears.
    std::optional<GearType> listedAs;
    // Talismans come off only while their catalogue knows them: their bonus is read through their definition.
    bool (*knownToTakeOff)(const std::string& id) = nullptr;

    void PutOn(const std::string& id) const {
        if (current() == id) return;
        TakeOff(current());
        Change(id, id, 1);
    }

    void TakeOff(const std::string& id) const {
        // An empty id names no item: booking it would store an entry for it in the saved level table.
        if (id.empty() || current() != id) return;
        if (knownToTakeOff && !knownToTakeOff(id)) return;
        Change("", id, -1);
    }

    // The place takes its new id first, then the bonus moves, then the current gears are written back.
    void Change(const std::string& worn, const std::string& booked, float sign) const {
        current.Set(worn);
        if (listedAs) MainModel::currentGears.InMemory()[*listedAs] = worn;
        book(booked, sign);
        if (listedAs) MainModel::currentGears.Save();
    }
};

const WornSlot weaponSlot{MainModel::currentWeapon, BookWeapon, GearType::Weapon};
const WornSlot armorSlot{MainModel::currentArmor, BookArmor, GearType::Armor};
bool InTalismanCatalogue(const std::string& id) {
    return Talismans().GetTalisman(id) != nullptr;
}

const WornSlot talismanSlot{MainModel::currentTalisman, BookTalisman, std::nullopt, InTalismanCatalogue};
const WornSlot earringSlot{MainModel::currentEarring, BookEarring, std::nullopt};

template <class Item>
const Item* FindBetter(const std::vector<const Item*>& items, const std::string& wornID) {
    const auto worn = std::ranges::find(items, wornID, &Item::itemID);
    float bar = worn == items.end() ? -1 : (*worn)->GetEquippedEffect();
    const Item* best = nullptr;
    for (const Item* item : items) {
        // Tested before the effect is read: reading it stores a level entry for an item without one, so the first
        // search would write an entry into the saved level table for every item never collected.
        if (item->itemID == wornID || !MainModel::IsEquippableItemCollected(item->itemID)) continue;
        if (const float effect = item->GetEquippedEffect(); effect > bar) {
            best = item;
            bar = effect;
        }
    }
    return best;
}

template <class Item>
bool AnyEnhanceable(const std::vector<const Item*>& items) {
    return std::ranges::any_of(items, [](const Item* item) { return item->CheckEnhanceable().canEnhance; });
}

}  // namespace

bool MainModel::IsEquippableItemCollected(const std::string& itemID) {
    return collectedEquippableAmount().Get(itemID) > 0;
}

void MainModel::CollectEquippableItem(const std::string& itemID, int value) {
    auto& amounts = collectedEquippableAmount.InMemory();
    if (int* copies = amounts.Find(itemID)) {
        // Held at the largest int: a saved copy count at that bound would wrap round to a negative one.
        *copies = SaturatingAdd(*copies, value);
    } else {
        amounts[itemID] = value;
        UpdateEquippableLevel(itemID, 0);
    }
    collectedEquippableAmount.Save();
}

void MainModel::CollectEquippableItems(const std::vector<std::pair<std::string, int>>& items) {
    if (items.empty()) return;
    for (const auto& [itemID, amount] : items) {
        auto& amounts = collectedEquippableAmount.InMemory();
        if (!amounts.Find(itemID)) collectedEquippableLevel.InMemory()[itemID] = 0;
        int& copies = amounts[itemID];
        // Held at the largest int: a saved copy count at that bound would wrap round to a negative one.
        copies = SaturatingAdd(copies, amount);
    }
    collectedEquippableLevel.Save();
    collectedEquippableAmount.Save();
}

void MainModel::UpdateEquippableLevel(const std::string& itemID, int targetLevel) {
    collectedEquippableLevel.Edit([&](auto& levels) { levels[itemID] = targetLevel; });
}

int MainModel::GetEquippableItemLevel(const std::string& itemID) {
    return EntryOrNew(collectedEquippableLevel, itemID);
}

int MainModel::GetEquippableItemAmount(const std::string& itemID) {
    return EntryOrNew(collectedEquippableAmount, itemID);
}

void MainModel::EquipWeapon(const std::string& weaponID) {
    weaponSlot.PutOn(weaponID);
}

void MainModel::UnequipWeapon(const std::string& weaponID) {
    weaponSlot.TakeOff(weaponID);
}

void MainModel::EquipArmor(const std::string& armorID) {
    armorSlot.PutOn(armorID);
}

void MainModel::UnequipArmor(const std::string& armorID) {
    armorSlot.TakeOff(armorID);
}

void MainModel::EquipTalisman(const std::string& talismanID) {
    if (currentTalisman() == talismanID || !InTalismanCatalogue(talismanID)) return;
    // A worn talisman that has left the catalogue stays booked: its own taking off does nothing.
    talismanSlot.PutOn(talismanID);
}

void MainModel::UnequipTalisman(const std::string& talismanID) {
    talismanSlot.TakeOff(talismanID);
}

void MainModel::EquipEarring(const std::string& earringID) {
    if (currentEarring() == earringID || !Earrings().GetEarring(earringID)) return;
    earringSlot.PutOn(earringID);
}

void MainModel::UnequipEarring(const std::string& earringID) {
    earringSlot.TakeOff(earringID);
}

const Gear* MainModel::FindBestUnlockedGearAvailable(GearType gearType) {
    return FindBetter(Gears().GetGearsByType(gearType), currentGears().Get(gearType));
}

const Weapon* MainModel::FindBestUnlockedWeaponAvailable() {
    return FindBetter(Gears().GetAllWeapons(), currentWeapon());
}

const Armor* MainModel::FindBestUnlockedArmorAvailable() {
    return FindBetter(Gears().GetAllArmors(), currentArmor());
}

const Talisman* MainModel::FindBestUnlockedTalismanAvailable() {
    return FindBetter(Talismans().GetAllTalismans(), currentTalisman());
}

const Earring* MainModel::FindBestUnlockedEarringAvailable() {
    return FindBetter(Earrings().GetAllEarrings(), currentEarring());
}

bool MainModel::HasEnhanceableGear() {
    return AnyEnhanceable(Gears().GetAllGears());
}

bool MainModel::HasEnhanceableGearByType(GearType gearType) {
    return AnyEnhanceable(Gears().GetGearsByType(gearType));
}

bool MainModel::HasTalismanEnhanceable() {
    return AnyEnhanceable(Talismans().GetAllTalismans());
}

bool MainModel::HasEarringEnhanceable() {
    return AnyEnhanceable(Earrings().GetAllEarrings());
}

bool MainModel::HasEnhanceableSkill() {
    return AnyEnhanceable(ConfigLoader::instance().skillConfig->GetAllSkills());
}

void MainModel::EquipSkill(const std::string& skillID, int slotIndex) {
    if (!IsSkillSlot(slotIndex)) return;
    if (!isFirstSkillEquipped) {
        TrackingManager::TrackingWithKey("FIRST_SLOT_SKILL_EQUIP");
        MarkFirstTime(isFirstSkillEquipped, DataKey::FIRST_SKILL_EQUIPPED);
    }
    currentSkills.Edit([&](auto& slots) { slots[slotIndex] = skillID; });
}

void MainModel::UnequipSkill(const std::string& /*skillID*/, int slotIndex) {
    if (!IsSkillSlot(slotIndex) || currentSkills()[slotIndex] == GameConstant::EMPTY_SLOT) return;
    currentSkills.Edit([&](auto& slots) { slots[slotIndex] = GameConstant::EMPTY_SLOT; });
}

bool MainModel::HasSkillEquipped() {
    return std::ranges::count(currentSkills(), GameConstant::EMPTY_SLOT) < std::ssize(currentSkills());
}

bool MainModel::IsSkillEquipped(const std::string& skillID) {
    return std::ranges::count(currentSkills(), skillID) > 0;
}

bool MainModel::IsSkillSlot(int slotIndex) {
    return slotIndex >= 0 && slotIndex < std::ssize(currentSkills());
}

bool MainModel::IsSkillSlotAvailable(int slotIndex) {
    return IsSkillSlot(slotIndex) && currentSkills()[slotIndex] == GameConstant::EMPTY_SLOT &&
           ConfigLoader::instance().skillConfig->IsSlotUnlocked(slotIndex);
}
