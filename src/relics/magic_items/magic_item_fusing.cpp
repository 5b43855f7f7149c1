// The part of MagicItemModel that fuses items into the next rarity step and takes them apart again.

#include <unordered_set>

#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"

namespace {

MagicItemRarity Shifted(MagicItemRarity step, int by) {
    return static_cast<MagicItemRarity>(static_cast<int>(step) + by);
}

ItemRarity GradeOf(const MagicItemData& item) {
    return static_cast<ItemRarity>(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(item.magicItemRarity)));
}

// A same-name rule is tested first, so it turns away a kit unless the target is one too. Under a
// same-rarity rule the step must match exactly and kits get no allowance. Otherwise an item at the
// rule's own step counts, and so does an accepted kit of the target's grade, even at another step
// within it.
bool IsMaterial(const MagicItemData& item, const MagicItemData& target, const MagicItemFuseCondition& condition) {
    if (item.typeIndex != target.typeIndex || item.equipped || &item == &target) return false;
    if (condition.materialSameName && item.magicItemID != target.magicItemID) return false;
    if (condition.materialSameRarity) return item.magicItemRarity == target.magicItemRarity;
    return item.magicItemRarity == condition.materialRarity ||
           (item.isKit && condition.kitAccepted && GradeOf(item) == GradeOf(target));
}

}  // namespace

// Filters a copy of the inventory list, which stays in order of acquisition, so callers that cut
// the result short use up the oldest items first.
MagicItemList MagicItemModel::GetAvailableMaterial(const MagicItemRef& target,
                                                   const MagicItemFuseCondition& condition) {
    MagicItemList materials = magicItemDataContainer().mIDatas;
    std::erase_if(materials, [&](const MagicItemRef& item) { return !IsMaterial(*item, *target, condition); });
    return materials;
}

MagicItemFuseProposal MagicItemModel::ItemFuseable(const MagicItemRef& item) {
    if (item->magicItemRarity == MagicItemRarity::Exotic3) return {false, item, {}};
    const MagicItemFuseCondition* condition = config->GetFuseCondition(item->magicItemRarity);
    if (!condition) return {false, item, {}};
    MagicItemList candidates = GetAvailableMaterial(item, *condition);
    if (std::ssize(candidates) < condition->materialCount) return {false, item, {}};
    // The count was checked above, so this can only shorten the list; growing it would add null
    // items.
    candidates.resize(condition->materialCount);
    return {true, item, std::move(candidates)};
}

// fuseableItems judges each item alone, so its entries may count on the same materials; the
// fuse-all lists form one plan in which no item is used twice. With four alike Common items and a
// rule asking for 2 of the same name and step, all four are fuseable, but only the first becomes a
// target: it takes the second and third, and the fourth finds nothing left.
void MagicItemModel::UpdateFuseableItem() {
    fuseableItems.clear();
    fuseAllTargets.clear();
    fuseAllMaterials.clear();

    std::unordered_set<MagicItemRef> taken;
    for (const MagicItemRef& item : magicItemDataContainer().mIDatas) {
        if (!ItemFuseable(item).fuseable) continue;
        fuseableItems.push_back(item);
        // Kits are left out as targets, and so is an item whose kind the catalogue lost: it would take its
        // materials and stay as it was.
        if (item->magicItemRarity > MagicItemRarity::Rare || !CanRiseInRarity(item) || taken.contains(item)) continue;

        const MagicItemFuseCondition& condition = *config->GetFuseCondition(item->magicItemRarity);
        MagicItemList materials = GetAvailableMaterial(item, condition);
        // Must come before the cut to size, which could otherwise keep items promised to an
        // earlier target and drop free ones.
        std::erase_if(materials, [&](const MagicItemRef& material) { return taken.contains(material); });
        if (std::ssize(materials) < condition.materialCount) continue;
        materials.resize(condition.materialCount);
        fuseAllTargets.push_back(item);
        fuseAllMaterials.insert(fuseAllMaterials.end(), materials.begin(), materials.end());
        taken.insert(item);
        taken.insert(materials.begin(), materials.end());
    }
}

bool MagicItemModel::CanRiseInRarity(const MagicItemRef& item) {
    return item && item->magicItemRarity != MagicItemRarity::Exotic3 && DefinitionOf(item);
}

void MagicItemModel::FuseMagicItem(const MagicItemRef& target) {
    if (!CanRiseInRarity(target)) return;
    const MagicItem& definition = *DefinitionOf(target);
    std::erase(newItemDatas, target);
    const float before = EquippedEffectOf(definition, *target);
    const ItemRarity oldGrade = GradeOf(*target);
    SetItemRarity(target, Shifted(target->magicItemRarity, 1));
    const float after = EquippedEffectOf(definition, *target);

    if (target->equipped) {
        // The old effect is already in the stat total, so only the gain is added: a rise from 10
        // to 14 books 4.
        BookEquippedEffect(definition, after - before);
        if (GradeOf(*target) > oldGrade) {
            // Effects of lower grades are on already, so just the one of the new grade is switched
            // on.
            if (const MagicItemGradeEffect* gained = definition.GetGradeEffect(GradeOf(*target))) {
                ActivateGradeEffect(*gained, true);
            }
        }
    }
    tempDatas.push_back(target);
    newItemDatas.push_back(target);
}

// Builds what one fuse used up, the materials and the target: a rule below with a count of 2 gives
// three items. They are not added to the inventory here.
MagicItemList MagicItemModel::GetResultRollbackItems(const MagicItemRef& item) {
    const MagicItemFuseCondition* below = config->GetFuseCondition(Shifted(item->magicItemRarity, -1));
    // A Common item has no step below it, and so no rule to come apart by: it returns nothing rather than crash on
    // the missing rule.
    if (!below) return {};
    const MagicItemFuseCondition* own = config->GetFuseCondition(item->magicItemRarity);

    MagicItemList items;
    for (int i = 0; i < below->materialCount; ++i) {
        items.push_back(CreateItem(item->magicItemID, below->itemRarity, item->typeIndex));
    }
    const std::string lastID = own && own->returnItemKit ? MagicItemData::KIT_ID : item->magicItemID;
    items.push_back(CreateItem(lastID, below->itemRarity, item->typeIndex));
    return items;
}

bool MagicItemModel::RollbackItemGrade(const MagicItemRef& item) {
    if (!item || item->magicItemRarity == MagicItemRarity::Common || !DefinitionOf(item)) return false;
    // Loops over a copy, so a change to tempDatas during the hand-out cannot upset the loop. Only
    // the removal at the end asks for a save.
    for (const MagicItemRef& returned : MagicItemList(tempDatas)) MagicItemController::CollectItem(returned, false);
    if (item->equipped) MagicItemController::UnequipMagicItem(item);
    MagicItemController::RemoveItem(item, true);
    return true;
}
