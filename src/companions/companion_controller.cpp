/*
 * Carries out a change to the line-up in a fixed order: the model's slots first, then the bonuses
 * that depend on them, then the event. Level changes are only announced here, as the bridge has
 * already passed the level to the core.
 */
#include "companions/companion_controller.h"

#include "castle/treasures/treasure_bridge.h"
#include "companions/companion_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_bridge.h"
#include "services/tracking_manager.h"

void CompanionController::EquipCompanion(int slotIndex, std::string companionId, bool toEquip, bool hasInit) {
    if (!CompanionModel::HasSlot(slotIndex)) return;

    // Copied before the model changes the slots, because the magic item update below needs the
    // previous line-up.
    const std::vector<std::string> oldCompanions = CompanionModel::currentCompanions();
    if (toEquip) {
        CompanionModel::EquipCompanion(companionId, slotIndex);
    } else {
        CompanionModel::UnequipCompanion(companionId, slotIndex);
    }

    if (!hasInit) {
        RelicBridge::UpdateRelicWithCondition(toEquip);
        TreasureBridge::UpdateWithCondition(toEquip);
        // The flag limits the tracking to the first equip, and removals never reach it.
        if (toEquip && !MainModel::isFirstCompanionEquipped) {
            TrackingManager::TrackingWithKey("FIRST_SLOT_COMPANION_EQUIP");
            MainModel::MarkFirstTime(MainModel::isFirstCompanionEquipped, DataKey::FIRST_COMPANION_EQUIPPED);
        }
        MagicItemModel::UpdateEquippedCompanionTypeBonusStats(oldCompanions);
    }
    // Raised last, so listeners that read the slots find the new line-up. Only here may the id be
    // moved from, as nothing uses it afterwards.
    equipCompanionEvent.Raise(slotIndex, std::move(companionId), toEquip);
}

void CompanionController::UpdateCompanionLevel(const std::string& companionID, int targetLevel) {
    // Listeners for companions hear the change first, then those that follow the level of any
    // equippable item.
    updateCompanionLevelEvent.Raise(companionID, targetLevel);
    GameController::updateEquippableLevelEvent.Raise(companionID, targetLevel);
}
