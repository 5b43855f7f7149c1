#pragma once

#include <span>

#include "engine/base/event.h"
#include "relics/magic_items/magic_item_config.h"
#include "relics/magic_items/magic_item_data.h"

// The magic item commands. Items are taken by value: a command may drop them from the list they came from.
class MagicItemController {
public:
    static constexpr int FIRST_BONUS_DIAMONDS = 200;

    static inline Event<MagicItemRef> updateItemLevelEvent;
    static inline Event<MagicItemRef> updateItemRarityEvent;
    static inline Event<MagicItemRef> equipItemEvent;
    static inline Event<MagicItemRef> unequipItemEvent;
    static inline Event<MagicItemRef> selectItemEvent;
    static inline Event<MagicItemRef> collectItemEvent;
    static inline Event<MagicItemRef> removeItemEvent;
    static inline Event<> updateItemBoardEvent;
    // The items received, and the MagicCore refunded with them.
    static inline Event<MagicItemList, double> showItemsEvent;
    static inline Event<MagicItemGradeEffectType, MITransferableData, bool> activateGradeEffectEvent;
    static inline Event<MagicItemRef> selectFuseItemEvent;
    static inline Event<MagicItemRef> selectFuseTargetMIEvent;
    // The material or none, and the index of its slot.
    static inline Event<MagicItemRef, int> selectFuseMaterialMIEvent;
    static inline Event<> enoughMIFuseMaterialEvent;
    // Targets, materials.
    static inline Event<MagicItemList, MagicItemList> fuseMagicItemEvent;
    static inline Event<> updateFuseableItemEvent;
    static inline Event<> updateNoticeEvent;

    // The materials the fuse panel's target needs (0 while none is chosen), and how many of its slots are filled.
    static inline int fuseMaterialCondition = 0;
    static inline int fuseMaterialCount = 0;

    static void EnhanceMagicItem(MagicItemRef item, double cost);
    static void EquipMagicItem(MagicItemRef item, bool force = false);
    static void UnequipMagicItem(MagicItemRef item);
    static void FuseMagicItem(MagicItemList targets, MagicItemList materials);
    static void RollbackItemLevel(MagicItemRef item, double usedMagicCore);
    static void RollbackItemGrade(MagicItemRef item, double usedMagicCore);
    static void CollectItem(MagicItemRef item, bool save);
    static void RemoveItem(MagicItemRef item, bool save);
    static void UpdateFuseableItem();
    static void ShowJustReceivedItems(double usedMagicCore);
    // Creates and collects one item and queues it for ShowJustReceivedItems.
    static void GrantItem(const MagicItem& definition, MagicItemRarity step);
    static void ClaimBox(MIBoxType type, int amount);
    // Draws every step from Common to Epic1 alike, or by the given rates, one for each of the given rarities.
    static void SummonMagicItem(int amount);
    static void SummonMagicItem(std::span<const MagicItemRarityConfig> rarities, std::span<const float> weights,
                                int amount);
    static void FirstBonus();
    static void FirstSummon();
    static void SetOldItem(MagicItemRef item);
    static void ActivateGradeEffect(MagicItemGradeEffectType type, const MITransferableData& data, bool active);
    static void UpdateNotice();

    static void SelectItem(MagicItemRef item);
    static void SelectFuseItem(MagicItemRef item);
    static void SelectTargetFuseMI(MagicItemRef item);
    // The slot comes as its index and whether it held an item, not as the fuse panel's `MIFuseMaterial`, which is
    // the panel's own; the count of filled slots needs only those.
    static void SelectMaterialMI(MagicItemRef item, int slot, bool slotWasFilled);
    static void EnoughFuseMaterial();
};
