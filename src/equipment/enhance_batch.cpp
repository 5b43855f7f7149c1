#include "equipment/enhance_batch.h"

#include <algorithm>

#include "core/game_controller.h"
#include "services/sound_manager.h"

bool EnhanceBatch::HasWork(const std::vector<const EquippableItem*>& items) {
    return std::ranges::any_of(items, [](const EquippableItem* item) {
        return item->CheckEnhanceable().canEnhance || item->Fuseable().fuseable;
    });
}

void EnhanceBatch::Run(const std::vector<const EquippableItem*>& items, const SoundName& enhanceSound) {
    std::vector<EnhanceResult> enhanceResults;
    std::vector<FuseItemData> fuseDatas;
    std::vector<FuseResult> fuseResults;
    for (const EquippableItem* item : items) {
        // The record of this item's enhancement is made here, at the level it has before the merge, and kept when the
        // merge reports one. That level is the one the merge rises from, held within the item's rows: the raw saved
        // one of a damaged save would show a rise from a level that is not there.
        const EnhanceResult record{.item = item, .lastLevel = item->level()};
        const auto [enhance, fuse] = item->Merge();
        if (enhance) enhanceResults.push_back(record);
        if (fuse) {
            fuseDatas.push_back({.item = item});
            fuseResults.push_back(*fuse);
        }
    }

    if (!fuseDatas.empty()) {
        GameController::ShowFuseEquippableItem(fuseDatas, fuseResults, enhanceResults);
        for (const FuseResult& result : fuseResults) GameController::MergeEquippableItem(result.item->itemID);
    } else if (!enhanceResults.empty()) {
        SoundManager::PlaySound(enhanceSound);
        GameController::ShowEnhanceResult(enhanceResults);
        GameController::UpdateEquippableItemNotification(enhanceResults.front().item);
    }
}
