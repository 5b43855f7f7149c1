#pragma once

#include <string>
#include <vector>

#include "companions/companion.h"
#include "equipment/catalogue.h"
#include "equipment/slot_unlock.h"

// A family of companions that relics, treasures, stars and magic items can favour.
struct CompanionTypeConfig {
    void Read(const DataNode& in);

    // The name as it is written, in every language.
    std::string GetName() const;

    std::string companionGuid;
    std::string companionTypeName;
};

using CompanionSlotUnlockConfig = SlotUnlockConfig;

// The companion catalogue, its types and the rules that open the five slots. Its seven rarity lists are held by the
// base that the skill catalogue shares, which reads and looks them up alike for both, so they come ahead of
// `companionTypes` here; the file names every field, so the order it is read in changes nothing.
struct CompanionConfig : Catalogue::ByRarity<Companion> {
    void Read(const DataNode& in);

    std::vector<const Companion*> GetAllCompanions() const { return AllItems(); }
    const Companion* GetCompanion(const std::string& itemID) const { return FindItem(itemID); }
    std::vector<const Companion*> GetCompanionsByRarity(ItemRarity rarity) const;
    // By their own types; a type lent by a star does not count.
    std::vector<const Companion*> GetCompanionByType(const std::string& tag) const;

    bool IsSlotUnlocked(int slotIndex) const;
    const CompanionSlotUnlockConfig& GetCompanionSlotUnlockConfig(int slotIndex) const;

    std::vector<CompanionTypeConfig> companionTypes;
    std::vector<CompanionSlotUnlockConfig> slotUnlockConfigs;
};
