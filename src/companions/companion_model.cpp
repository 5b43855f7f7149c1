/*
 * Holds the saved line-up and answers questions about it by joining the slot ids with the
 * catalogue, the core's item data and the types lent by stars. RepairSlots fixes the number of
 * slots, and the other methods take their bounds from that list through HasSlot. Catalogue lookups
 * go through config, which must be set before them and is cleared on restart.
 */
#include "companions/companion_model.h"

#include <algorithm>

#include "castle/astrology/astrology_model.h"
#include "companions/companion_config.h"
#include "core/game_constant.h"
#include "core/module_bridge.h"
#include "engine/base/restart.h"

namespace {

const OnRestart reset{[] { CompanionModel::config = nullptr; }};

bool Holds(const std::vector<std::string>& list, const std::string& entry) {
    return std::ranges::find(list, entry) != list.end();
}

}  // namespace

void CompanionModel::RepairSlots() {
    std::vector<std::string> slots = currentCompanions();
    // The default text splits into five entries, so the list becomes five long. A saved list of
    // three gains two blank entries, which the loop turns into EMPTY_SLOT like any id without a
    // catalogue record; a longer list loses its tail.
    slots.resize(SplitWords(CompanionConstant::DEFAULT_COMPANIONS, ",").size());
    for (std::string& id : slots) {
        if (!GetCompanion(id)) id = GameConstant::EMPTY_SLOT;
    }
    // An intact list is not written again.
    if (slots != currentCompanions()) currentCompanions.Set(std::move(slots));
}

bool CompanionModel::HasSlot(int slotIndex) {
    // With five slots, 0 to 4 pass while -1 and 5 are refused. std::ssize keeps the comparison
    // signed.
    return slotIndex >= 0 && slotIndex < std::ssize(currentCompanions());
}

void CompanionModel::EquipCompanion(const std::string& companionID, int slotIndex) {
    // Replaces whatever the slot held; an index outside the list changes nothing.
    if (HasSlot(slotIndex)) currentCompanions.Edit([&](auto& slots) { slots[slotIndex] = companionID; });
}

void CompanionModel::UnequipCompanion(const std::string& /*companionID*/, int slotIndex) {
    // The slot alone decides what is removed, whichever id is passed. A slot that is already empty
    // causes no write.
    if (GetSlotCompanion(slotIndex) != GameConstant::EMPTY_SLOT) EquipCompanion(GameConstant::EMPTY_SLOT, slotIndex);
}

// A slot past the list reads as empty: read as it stands, it would be taken from outside the list and crash, and
// `UnequipCompanion` leans on this to leave such a slot alone.
std::string CompanionModel::GetSlotCompanion(int slotIndex) {
    return HasSlot(slotIndex) ? currentCompanions()[slotIndex] : GameConstant::EMPTY_SLOT;
}

bool CompanionModel::IsSlotAvailable(int slotIndex) {
    // HasSlot must come first: GetSlotCompanion also answers EMPTY_SLOT for an index outside the
    // list, so slot 7 would otherwise pass as empty and go on to the unlock rule.
    return HasSlot(slotIndex) && GetSlotCompanion(slotIndex) == GameConstant::EMPTY_SLOT &&
           config->IsSlotUnlocked(slotIndex);
}

bool CompanionModel::HasCompanionEquipped() {
    return std::ranges::any_of(currentCompanions(), [](const auto& id) { return id != GameConstant::EMPTY_SLOT; });
}

bool CompanionModel::IsCompanionEquipped(const std::string& companionID) {
    // Asked about EMPTY_SLOT itself, this is true while any slot is empty.
    return Holds(currentCompanions(), companionID);
}

bool CompanionModel::IsCompanionCollected(const std::string& companionID) {
    return ModuleBridge::IsEquippableItemCollected(companionID);
}

bool CompanionModel::HasEnhanceableCompanion() {
    return std::ranges::any_of(config->GetAllCompanions(),
                               [](const Companion* companion) { return companion->CheckEnhanceable().canEnhance; });
}

const Companion* CompanionModel::GetCompanion(const std::string& companionId) {
    // Gives null for an id the catalogue lacks, which RepairSlots and GetCompanionTypes rely on.
    return config->GetCompanion(companionId);
}

const CompanionTypeConfig* CompanionModel::GetCompanionType(const std::string& typeID) {
    return FindBy(config->companionTypes, &CompanionTypeConfig::companionGuid, typeID);
}

std::vector<std::string> CompanionModel::GetCompanionTypes(const std::string& companionId) {
    std::vector<std::string> tags;
    if (const Companion* companion = GetCompanion(companionId)) tags = companion->companionType;
    const std::string starTag = AstrologyModel::GetAstrologyCompanionTag(companionId);
    // A star's tag is added only if the companion lacks it: own types A and B with star type B
    // stay A, B, while star type C gives A, B, C.
    if (!starTag.empty() && !Holds(tags, starTag)) tags.push_back(starTag);
    return tags;
}

std::vector<const Companion*> CompanionModel::GetCompanionByType(const std::string& companionType) {
    return config->GetCompanionByType(companionType);
}

// An empty slot's "none" is no catalogue id and no star's companion, so it gives no tags.
bool CompanionModel::HasEquippedType(const std::string& typeID) {
    // Two companions may bring the same tag, which is harmless because only its presence is asked.
    std::vector<std::string> tags;
    for (const std::string& id : currentCompanions())
        std::ranges::copy(GetCompanionTypes(id), std::back_inserter(tags));
    return Holds(tags, typeID);
}
