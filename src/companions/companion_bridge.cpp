/*
 * Passes calls between the companion feature and the core, keeping no state of its own. Calls
 * about stats, amounts, coins, gems and summons go out to ModuleBridge, with the companion source
 * or summon type filled in where the core needs one. Calls about the line-up go inward: changes to
 * CompanionController, which also announces them, and questions straight to CompanionModel. Init
 * has to run before the calls that consult the catalogue, since it gives the model its config.
 */
#include "companions/companion_bridge.h"

#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "core/module_bridge.h"

void CompanionBridge::Init(const CompanionConfig& config) {
    // Only the address is kept, so the config must outlive its use here. It is set before the
    // repair because RepairSlots looks up each saved id in it.
    CompanionModel::config = &config;
    CompanionModel::RepairSlots();
}

void CompanionBridge::UpdateBonusStats(PlayerStats stat, float value) {
    ModuleBridge::UpdateBonusStats(StatsSource::Companion, stat, value);
}

double CompanionBridge::GetTotalStats(PlayerStats stat) {
    return ModuleBridge::GetTotalStats(stat);
}

int CompanionBridge::GetCompanionLevel(const std::string& companionID) {
    return ModuleBridge::GetEquippableItemLevel(companionID);
}

int CompanionBridge::GetCompanionAmount(const std::string& companionID) {
    return ModuleBridge::GetEquippableItemAmount(companionID);
}

void CompanionBridge::CollectCompanion(const std::string& companionID, int value) {
    ModuleBridge::CollectEquippableItem(companionID, value);
}

void CompanionBridge::UpdateCompanionLevel(const std::string& companionID, int targetLevel) {
    // The core is given the new level before the controller raises its events, and
    // CompanionEnhance follows once the listeners have been called.
    ModuleBridge::UpdateEquippableItemLevel(companionID, targetLevel);
    CompanionController::UpdateCompanionLevel(companionID, targetLevel);
    ModuleBridge::CompanionEnhance();
}

void CompanionBridge::EquipCompanion(int slotIndex, const std::string& companionId, bool toEquip, bool hasInit) {
    CompanionController::EquipCompanion(slotIndex, companionId, toEquip, hasInit);
}

void CompanionBridge::InitCurrentCompanions() {
    // The loop ends at the first index without a slot, so five slots give the indices 0 to 4. The
    // last argument is hasInit: each id is written back to its own slot and announced, while the
    // relic, treasure and magic item updates are skipped.
    for (int slot = 0; CompanionModel::HasSlot(slot); ++slot) {
        CompanionController::EquipCompanion(slot, CompanionModel::GetSlotCompanion(slot), true, true);
    }
}

bool CompanionBridge::HasEnhanceableCompanion() {
    return CompanionModel::HasEnhanceableCompanion();
}

const std::vector<std::string>& CompanionBridge::GetCurrentCompanion() {
    // This refers to the model's own list, so a caller that needs the line-up as it was before an
    // equip must copy it first.
    return CompanionModel::currentCompanions();
}

std::vector<std::string> CompanionBridge::GetCompanionTypes(const std::string& companionId) {
    return CompanionModel::GetCompanionTypes(companionId);
}

std::vector<const Companion*> CompanionBridge::GetCompanionByType(const std::string& tag) {
    // Matches a companion's own types only, whereas GetCompanionTypes adds the type lent by a
    // star. A companion can therefore list a tag here without being found by it.
    return CompanionModel::GetCompanionByType(tag);
}

void CompanionBridge::UpdateTotalCoin(float value) {
    ModuleBridge::UpdateCoin(value);
}

void CompanionBridge::UpdateTotalGem(float value) {
    ModuleBridge::UpdateGem(value);
}

void CompanionBridge::UpdateCompanionSummonLevel(int targetLevel) {
    ModuleBridge::UpdateSummonLevel(SummonType::Companion, targetLevel);
}

int CompanionBridge::GetCompanionSummonLevel() {
    return ModuleBridge::GetSummonLevel(SummonType::Companion);
}

void CompanionBridge::UpdateCompanionSummonWithAdAmount(int value) {
    ModuleBridge::UpdateSummonWithAdAmount(SummonType::Companion, value);
}

int CompanionBridge::GetSummonWithAdAmount(SummonType summonType) {
    // The caller picks the summon type here, while the matching update above is fixed to
    // companions.
    return ModuleBridge::GetSummonWithAdAmount(summonType);
}

void CompanionBridge::SummonCompanionItem(int value) {
    ModuleBridge::CollectSummonItem(SummonType::Companion, value);
}

int CompanionBridge::GetSummonAmount() {
    return ModuleBridge::GetSummonItemAmount(SummonType::Companion);
}

void CompanionBridge::ShowSummonResult(const std::vector<const EquippableItem*>& result, const SummonData& summonData) {
    ModuleBridge::ShowSummonResult(result, summonData);
}

void CompanionBridge::UpdateReferenceTutorial(int indexTutorial, const std::vector<Ref<Node>>& refObj) {
    ModuleBridge::UpdateReferenceTutorial(indexTutorial, refObj);
}

void CompanionBridge::ShowNotification(const std::string& content, int startPosHeight) {
    ModuleBridge::ShowNotification(content, startPosHeight);
}
