#include "companions/companion_config.h"

#include "core/stored_id.h"

void CompanionTypeConfig::Read(const DataNode& in) {
    // The catalogue is written by hand, so a type without its guid is refused here; nothing generates one on saving.
    ReadStoredId(in, "companionGuid", companionGuid);
    in.Optional("companionTypeName", companionTypeName);
}

// Type names are shown as written, in every language.
std::string CompanionTypeConfig::GetName() const {
    return companionTypeName;
}

void CompanionConfig::Read(const DataNode& in) {
    ByRarity::Read(in);
    in.Field("companionTypes", companionTypes);
    in.Optional("slotUnlockConfigs", slotUnlockConfigs);

    // The detail's chips show each of a companion's types by the name of its record: a tag without one would get no
    // chip, so the detail would show fewer types than the bonuses that favour them count.
    for (const Companion* companion : GetAllCompanions()) {
        for (const std::string& tag : companion->companionType) {
            in["companionTypes"].Require(FindBy(companionTypes, &CompanionTypeConfig::companionGuid, tag),
                                         "lacks the type \"" + tag + "\" of \"" + companion->itemID + "\"");
        }
    }
}

std::vector<const Companion*> CompanionConfig::GetCompanionsByRarity(ItemRarity rarity) const {
    return Catalogue::OfRarity(GetAllCompanions(), rarity);
}

std::vector<const Companion*> CompanionConfig::GetCompanionByType(const std::string& tag) const {
    // Each id comes once without a check of its own: the catalogue refuses an id that it holds twice.
    std::vector<const Companion*> companions = GetAllCompanions();
    std::erase_if(companions,
                  [&](const Companion* companion) { return std::ranges::count(companion->companionType, tag) == 0; });
    return companions;
}

bool CompanionConfig::IsSlotUnlocked(int slotIndex) const {
    return SlotUnlock::IsUnlocked(slotUnlockConfigs, slotIndex);
}

const CompanionSlotUnlockConfig& CompanionConfig::GetCompanionSlotUnlockConfig(int slotIndex) const {
    return SlotUnlock::RuleOf(slotUnlockConfigs, slotIndex);
}
