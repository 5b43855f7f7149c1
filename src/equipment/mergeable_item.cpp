#include "equipment/mergeable_item.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/assets/data_node.h"

void MergeableItem::Read(const DataNode& in) {
    EquippableItem::Read(in);
    // A merge books its rise on the first impact stat: without one it would read a stat that is not there and crash.
    in.Require(!impactStats.empty(), "needs at least one of impactStats");
}

MergeResult MergeableItem::Merge() const {
    MergeResult result;
    if (CheckEnhanceable().canEnhance) {
        const int lastLevel = level();
        const int newLevel = HighestAffordableLevel();
        if (newLevel > lastLevel) BookRise(newLevel);
        result.enhance = EnhanceResult{.item = this, .lastLevel = lastLevel};
        SetLevel(newLevel);
    }
    if (const auto [fuseable, target] = Fuseable(); fuseable) {
        if (const int gained = Fuse(target, statsSource()); gained > 0) result.fuse = FuseResult{target, gained};
    }
    return result;
}

void MergeableItem::Grant(int copies) const {
    // Nothing granted books nothing: a first copy's owned effect would stay booked on an item still not owned.
    if (copies <= 0) return;
    if (!MainModel::IsEquippableItemCollected(itemID)) BookFirstCopy(statsSource());
    ModuleBridge::CollectEquippableItem(itemID, copies);
}

int MergeableItem::HighestAffordableLevel() const {
    int copies = amount();
    int highest = -1;
    for (int i = 0; i < GetMaxLevel() && copies > 0; ++i) {
        copies -= GetMergeCostByLevel(i);
        if (copies >= 0) ++highest;
    }
    return std::min(highest, GetMaxLevel() - 1);
}

void MergeableItem::BookRise(int newLevel) const {
    Book(impactStats.front(), GetOwnedEffectByLevel(newLevel) - GetOwnedEffect());
}

void MergeableItem::Book(PlayerStats stat, float percent) const {
    GameController::UpdateBonusStats(statsSource(), stat, percent);
}
