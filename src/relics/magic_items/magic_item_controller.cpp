#include "relics/magic_items/magic_item_controller.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "relics/magic_items/magic_item_model.h"
#include "rewards/reward_grant.h"

namespace {

const OnRestart reset{[] {
    MagicItemController::fuseMaterialCondition = 0;
    MagicItemController::fuseMaterialCount = 0;
}};

}  // namespace

void MagicItemController::EnhanceMagicItem(MagicItemRef item, double cost) {
    if (!MagicItemModel::EnhanceMagicItem(item)) return;
    updateItemLevelEvent.Raise(item);
    GameController::UpdateResource(ResourceType::MagicCore, -cost, true);
}

void MagicItemController::EquipMagicItem(MagicItemRef item, bool force) {
    if (!MagicItemModel::EquipMagicItem(item, force)) return;
    const bool equippedBefore = MagicItemModel::firstEquipped();
    MagicItemModel::firstEquipped.Set(true);
    if (!equippedBefore) UpdateNotice();
    equipItemEvent.Raise(item);
    updateItemBoardEvent.Raise();
    // What is equipped is no material: sets counted before would hold it, and a fuse-all press would fuse nothing.
    UpdateFuseableItem();
}

void MagicItemController::UnequipMagicItem(MagicItemRef item) {
    if (!MagicItemModel::UnequipMagicItem(item)) return;
    unequipItemEvent.Raise(item);
    updateItemBoardEvent.Raise();
}

void MagicItemController::FuseMagicItem(MagicItemList targets, MagicItemList materials) {
    // Lists that went stale behind a screen fuse nothing: a kit would rise into an item that has no kind, and an
    // equipped material would vanish from its slot with its bonus still booked.
    if (!std::ranges::all_of(targets, MagicItemModel::CanRiseInRarity)) return;
    if (std::ranges::any_of(materials, MagicItemModel::IsItemEquipped)) return;

    MagicItemModel::tempDatas.clear();
    for (const MagicItemRef& target : targets) {
        MagicItemModel::FuseMagicItem(target);
        updateItemRarityEvent.Raise(target);
    }
    for (const MagicItemRef& material : materials) RemoveItem(material, false);
    MagicItemModel::SaveInventory();

    UpdateFuseableItem();
    updateItemBoardEvent.Raise();
    ShowJustReceivedItems(0);
    fuseMagicItemEvent.Raise(targets, materials);
    UpdateNotice();
}

void MagicItemController::RollbackItemLevel(MagicItemRef item, double usedMagicCore) {
    if (!MagicItemModel::RollbackItemLevel(item)) return;
    updateItemLevelEvent.Raise(item);
    ShowJustReceivedItems(usedMagicCore);
}

void MagicItemController::RollbackItemGrade(MagicItemRef item, double usedMagicCore) {
    if (!MagicItemModel::RollbackItemGrade(item)) return;
    updateItemRarityEvent.Raise(item);
    updateItemBoardEvent.Raise();
    ShowJustReceivedItems(usedMagicCore);
    UpdateFuseableItem();
}

void MagicItemController::CollectItem(MagicItemRef item, bool save) {
    MagicItemModel::CollectItem(item, save);
    collectItemEvent.Raise(item);
    FirstSummon();
    UpdateNotice();
    if (save) UpdateFuseableItem();
}

void MagicItemController::RemoveItem(MagicItemRef item, bool save) {
    MagicItemModel::RemoveItem(item, save);
    removeItemEvent.Raise(item);
    if (save) UpdateFuseableItem();
}

void MagicItemController::UpdateFuseableItem() {
    MagicItemModel::UpdateFuseableItem();
    updateFuseableItemEvent.Raise();
}

void MagicItemController::ShowJustReceivedItems(double usedMagicCore) {
    showItemsEvent.Raise(MagicItemModel::tempDatas, usedMagicCore);
    updateItemBoardEvent.Raise();
    MagicItemModel::tempDatas.clear();
    GameController::UpdateResource(ResourceType::MagicCore, usedMagicCore, true);
}

void MagicItemController::GrantItem(const MagicItem& definition, MagicItemRarity step) {
    const MagicItemRef item = MagicItemModel::CreateItem(definition.itemID, step, definition.magicItemType);
    MagicItemModel::tempDatas.push_back(item);
    CollectItem(item, true);
}

void MagicItemController::ClaimBox(MIBoxType type, int amount) {
    const MIBoxConfig* box = MagicItemModel::config->GetBox(type);
    if (!box) return;
    for (int i = 0; i < amount; ++i) {
        const MagicItemRarity step = box->GetRandomRarity();
        GrantItem(*MagicItemModel::config->GetRandomItem(), step);
    }
    ShowJustReceivedItems(0);
}

void MagicItemController::SummonMagicItem(int amount) {
    for (int i = 0; i < amount; ++i) {
        const MagicItem& item = *MagicItemModel::config->GetRandomItem();
        const auto step = static_cast<MagicItemRarity>(
            Random::Range(static_cast<int>(MagicItemRarity::Common), static_cast<int>(MagicItemRarity::Epic1) + 1));
        GrantItem(item, step);
    }
    ShowJustReceivedItems(0);
}

void MagicItemController::SummonMagicItem(std::span<const MagicItemRarityConfig> rarities,
                                          std::span<const float> weights, int amount) {
    // The summon tab's draw by its rates stands here, beside the even draw, so that both grant their batch alike.
    // A table that gives no rarity a summon rate has nothing to draw: a draw among no weights would point past the
    // list, and no overlay opens empty.
    if (rarities.empty()) return;
    for (int i = 0; i < amount; ++i) {
        // The rarity by its weight first, then the kind, every kind alike.
        const MagicItemRarity step = rarities[GameUtils::GetRandomByWeight(weights)].rarity;
        GrantItem(*MagicItemModel::config->GetRandomItem(), step);
    }
    ShowJustReceivedItems(0);
}

void MagicItemController::FirstBonus() {
    if (MagicItemModel::firstBonusDiamondGiven()) return;
    MagicItemModel::firstBonusDiamondGiven.Set(true);
    GameController::UpdateResource(ResourceType::Diamond, FIRST_BONUS_DIAMONDS, true);
    // The diamonds reach the device in this frame's write, with the flag that says they were given: held behind the
    // save gate, the 200 Diamond the player saw arrive would be lost to a game closed before the next write.
    RewardGrant::SaveWithThisFrame();
    UpdateNotice();
}

void MagicItemController::FirstSummon() {
    if (!MagicItemModel::firstSummon()) MagicItemModel::firstSummon.Set(true);
}

void MagicItemController::SetOldItem(MagicItemRef item) {
    MagicItemModel::SetOldItem(std::move(item));
}

void MagicItemController::ActivateGradeEffect(MagicItemGradeEffectType type, const MITransferableData& data,
                                              bool active) {
    activateGradeEffectEvent.Raise(type, data, active);
}

void MagicItemController::UpdateNotice() {
    updateNoticeEvent.Raise();
}

void MagicItemController::SelectItem(MagicItemRef item) {
    selectItemEvent.Raise(std::move(item));
}

void MagicItemController::SelectFuseItem(MagicItemRef item) {
    selectFuseItemEvent.Raise(std::move(item));
}

void MagicItemController::SelectTargetFuseMI(MagicItemRef item) {
    selectFuseTargetMIEvent.Raise(std::move(item));
}

void MagicItemController::SelectMaterialMI(MagicItemRef item, int slot, bool slotWasFilled) {
    fuseMaterialCount += (item ? 1 : 0) - (slotWasFilled ? 1 : 0);
    selectFuseMaterialMIEvent.Raise(std::move(item), slot);
}

void MagicItemController::EnoughFuseMaterial() {
    enoughMIFuseMaterialEvent.Raise();
}
