#include "equipment/equippable_item.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/stored_id.h"
#include "engine/assets/data_node.h"
#include "ui/ui_config.h"

void EquippableItem::Read(const DataNode& in) {
    DisplayableItem::Read(in);
    // An empty id is refused rather than given a fresh random one: a key drawn anew at each start would lose
    // the item's saved level and copies.
    ReadStoredId(in, "itemID", itemID);
    in.Optional("rarity", rarity);
    in.Optional("impactStats", impactStats);
    in.Optional("summonResourceType", summonResourceType);
    in.Optional("fuseCost", fuseCost);
    in.Optional("descriptionLocaleKey", descriptionLocaleKey);

    // The saved slots write "none" for an empty one, so an item of that id could never be told from no item.
    in["itemID"].Require(itemID != "none", "is the mark of an empty slot");
    // A fuse divides the spare copies by it: 0 would crash, and a negative cost take copies of the target away.
    if (fuseCost < 1) in["fuseCost"].Fail("must be at least 1");
}

int EquippableItem::level() const {
    // A level stored outside the table (a damaged save, a table cut short) reads as the nearest one: rows and merge
    // costs exist only from 0 to the last level, and a level past them would count the copies of levels that are not
    // there and show too few spare copies.
    return std::max(0, std::min(MainModel::GetEquippableItemLevel(itemID), GetMaxLevel() - 1));
}

int EquippableItem::amount() const {
    // A negative count read from a damaged save counts as none: otherwise a fuse would hand out copies it took.
    return std::max(0, MainModel::GetEquippableItemAmount(itemID));
}

int EquippableItem::CopiesLeftAfter(int levelsPaid) const {
    int spent = 0;
    for (int i = 0; i < levelsPaid; ++i) spent += GetMergeCostByLevel(i);
    return amount() - spent;
}

bool EquippableItem::IsMaxLevel() const {
    return level() >= GetMaxLevel() - 1;
}

EnhanceCheck EquippableItem::CheckEnhanceable() const {
    // At the top level the copies paid for it count as spare again, towards a fuse.
    const bool isMax = IsMaxLevel();
    const int nextLevel = isMax ? level() : level() + 1;
    const int cost = isMax ? fuseCost : GetMergeCostByLevel(nextLevel);
    const int spare = CopiesLeftAfter(nextLevel);
    return {.canEnhance = !isMax && spare >= cost, .spare = spare, .cost = cost, .isMax = isMax};
}

FuseCheck EquippableItem::Fuseable() const {
    const EquippableItem* target = GetFusedTargetItem();
    if (!target) return {};
    return {IsMaxLevel() && CopiesLeftAfter(GetMaxLevel() - 1) >= fuseCost, target};
}

int EquippableItem::Fuse(const EquippableItem* targetItem, StatsSource statsSource) const {
    if (!targetItem) return 0;
    const int spare = CopiesLeftAfter(GetMaxLevel() - 1);
    // Too few spare copies fuse nothing: otherwise they would be lost and the target booked as owned with none.
    if (spare < fuseCost) return 0;

    ModuleBridge::CollectEquippableItem(itemID, -spare);
    const int gained = spare / fuseCost;
    if (!ModuleBridge::IsEquippableItemCollected(targetItem->itemID)) targetItem->BookFirstCopy(statsSource);
    ModuleBridge::CollectEquippableItem(targetItem->itemID, gained);
    return gained;
}

void EquippableItem::BookFirstCopy(StatsSource statsSource) const {
    for (const PlayerStats stat : impactStats) {
        GameController::UpdateBonusStats(statsSource, stat, GetOwnedEffectByLevel(0));
    }
}

std::string EquippableItem::GetLocalizedRarityString() const {
    return GameUtils::GetLocalizedStringByKey(UIConfig::Get().GetRarityLocaleKey(rarity));
}
